#pragma once
// The app on the desktop: a window (or an offscreen surface when headless), the frame loop, input
// from SDL, sound, and the script driver.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "desktop/command_line.h"
#include "desktop/data_folder.h"
#include "desktop/script/script_command.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/world.h"

struct SDL_Window;

namespace desktop {

class AudioOutput;
class SdlDrawTarget;

class App {
public:
    // `installServices` fills the service registry once the world and its settings exist; it is
    // told whether the run is headless.
    App(Options options, std::vector<engine::BuildListEntry> scenes,
        std::function<void(bool)> installServices = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts, runs the script or the interactive loop, quits; the process exit code.
    int Run();
    // Reads the settings, takes the data folder, opens the window or surface and loads the
    // start-up scene; empty, or the problem that stops the run. Run() starts by calling it.
    std::string Start();

    // One frame of `dt` seconds (ignored on the real clock), drawn and shown.
    void Frame(float dt);
    engine::World& world() { return *world_; }
    SdlDrawTarget& target() { return *target_; }
    bool headless() const { return window_ == nullptr; }
    const Options& options() const { return options_; }
    // Every console line since start, for the driver's log expectations and its fault checks.
    std::vector<engine::LogEntry> logLines() const;

private:
    std::string ReadSettings(const std::string& contentDir);
    std::string OpenPreferences(const std::filesystem::path& dataFolder,
                                std::unique_ptr<engine::PreferenceStore>& out);
    void CommitPreferences();
    bool OpenWindow();
    void PumpEvents();
    // F11: the window fills the display, or goes back to its own size.
    void ToggleFullscreen();
    void FollowScreenSize();
    int RunScript();
    std::optional<ScriptError> CheckScreenshotNames(const std::vector<ScriptCommand>& commands) const;
    int RunMonkey();
    int RunInteractive();
    int RunHeadless();

    Options options_;
    std::vector<engine::BuildListEntry> scenes_;
    std::function<void(bool)> installServices_;
    std::unique_ptr<DataFolderLock> dataFolderLock_;
    std::unique_ptr<engine::World> world_;
    engine::SqlitePreferenceStore* prefs_ = nullptr;  // owned by the world
    double lastWriteTry_ = 0;                         // real seconds, while saves are held back
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlDrawTarget> target_;
    std::unique_ptr<AudioOutput> audio_;
    // Lines may arrive from the ad network's threads.
    mutable std::mutex logMutex_;
    std::vector<engine::LogEntry> logLines_;
    bool videoSubsystem_ = false;
};

}  // namespace desktop
