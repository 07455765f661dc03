#pragma once
// What the driver needs from the running app: frames, input, screenshots, settings and the
// state it checks. The binary implements it over the window or the offscreen surface; tests
// implement it over a test world.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/math.h"

namespace desktop {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Runs one frame of `dt` seconds (input events injected before it take effect in it).
    virtual void RunFrame(float dt) = 0;
    virtual float frameDelta() const = 0;

    virtual void PressMouse(engine::Vector2 screen) = 0;
    virtual void MoveMouse(engine::Vector2 screen) = 0;
    virtual void ReleaseMouse(engine::Vector2 screen) = 0;
    virtual void TouchBegin(int id, engine::Vector2 screen) = 0;
    virtual void TouchMove(int id, engine::Vector2 screen) = 0;
    virtual void TouchEnd(int id, engine::Vector2 screen) = 0;
    // False for a key name it does not know.
    virtual bool PressKey(const std::string& name) = 0;
    virtual void ReleaseKey(const std::string& name) = 0;
    virtual void Scroll(float dy) = 0;
    virtual void Pause(bool paused) = 0;

    // Empty on success, else what went wrong.
    virtual std::string LoadScene(const std::string& nameOrIndex) = 0;
    virtual std::string Screenshot(const std::string& file) = 0;
    // Writes the interactive elements on screen as JSON; empty on success, else what went wrong.
    virtual std::string DumpUi(const std::string& file) {
        return "this host cannot list the screen (" + file + " not written)";
    }
    virtual std::string Set(const std::string& key, const std::string& value) = 0;

    // Where a tap on the active object of that name (or path) lands, in screen pixels.
    virtual std::optional<engine::Vector2> ScreenCentreOf(const std::string& name) = 0;
    virtual bool IsActive(const std::string& name) = 0;
    // The text shown by the object's text component, or nullopt when it has none.
    virtual std::optional<std::string> TextOf(const std::string& name) = 0;
    virtual std::string ActiveSceneName() = 0;
    // Lines logged since the run began, with their levels.
    virtual std::vector<engine::LogEntry> LogLines() = 0;
    // The stored value of a preference as text, or nullopt when the key is absent.
    virtual std::optional<std::string> Preference(const std::string& key) = 0;
    // Whether an analytics or attribution event of that name with those parameters was sent;
    // `seen` describes the events of that name that were.
    virtual bool SawEvent(const std::string& name,
                          const std::vector<std::pair<std::string, std::string>>& params,
                          std::string& seen) = 0;
};

}  // namespace desktop
