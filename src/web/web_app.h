#pragma once
// The app in a browser page: the world over the page's storage, the frame loop on the page's
// animation frames, drawing into the canvas, input from the page, and the script driver when the
// page was opened with one.

#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/console.h"
#include "web/browser_preference_store.h"
#include "web/canvas_draw_target.h"

namespace web {

struct PageOptions {
    std::string contentDir = "/content";
    std::string dataDir = "/data";
    std::string script;  // a driver script placed in the file system by the page, or empty
    int width = 720;     // the canvas in device pixels (a script run keeps the desktop's size)
    int height = 1280;
    std::uint32_t seed = 1;  // the page's ?seed=, else drawn from the browser's entropy
    bool online = true;      // navigator.onLine at start
};

class WebApp {
public:
    explicit WebApp(PageOptions options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Reads the pack's settings, opens the stored preferences and loads the start-up scene; empty,
    // or the problem that stops the app.
    std::string Start();
    // One frame of `dt` seconds (0: the real clock), saved and put on the canvas.
    void Frame(float dt);
    // The canvas took a new size in device pixels.
    void Resize(int width, int height);
    // The browser went on or off line.
    void SetOnline(bool online);
    // Runs the driver script to its end; empty when it passed, else the failure.
    std::string RunScript();

    engine::World& world() { return *world_; }
    CanvasDrawTarget& target() { return *target_; }
    const std::vector<engine::LogEntry>& logLines() const { return logLines_; }

private:
    void FollowScreenSize();

    PageOptions options_;
    std::unique_ptr<engine::World> world_;
    BrowserPreferenceStore* prefs_ = nullptr;  // owned by the world
    std::unique_ptr<CanvasDrawTarget> target_;
    std::vector<engine::LogEntry> logLines_;
};

}  // namespace web
