#pragma once
// The script driver's view of the running app.

#include <functional>

#include "desktop/script/script_host.h"

namespace desktop {

class App;

class AppScriptHost : public ScriptHost {
public:
    AppScriptHost(App& app, float frameDelta) : app_(app), frameDelta_(frameDelta) {}

    // Answers `expect-event`; installed by the analytics stand-ins when they exist.
    using EventCheck = std::function<bool(
        const std::string&, const std::vector<std::pair<std::string, std::string>>&, std::string&)>;
    static void SetEventCheck(EventCheck check);

    void RunFrame(float dt) override;
    float frameDelta() const override { return frameDelta_; }
    void PressMouse(engine::Vector2 screen) override;
    void MoveMouse(engine::Vector2 screen) override;
    void ReleaseMouse(engine::Vector2 screen) override;
    void TouchBegin(int id, engine::Vector2 screen) override;
    void TouchMove(int id, engine::Vector2 screen) override;
    void TouchEnd(int id, engine::Vector2 screen) override;
    bool PressKey(const std::string& name) override;
    void ReleaseKey(const std::string& name) override;
    void Scroll(float dy) override;
    void Pause(bool paused) override;
    std::string LoadScene(const std::string& nameOrIndex) override;
    std::string Screenshot(const std::string& file) override;
    std::string DumpUi(const std::string& file) override;
    std::string Set(const std::string& key, const std::string& value) override;
    std::optional<engine::Vector2> ScreenCentreOf(const std::string& name) override;
    bool IsActive(const std::string& name) override;
    std::optional<std::string> TextOf(const std::string& name) override;
    std::string ActiveSceneName() override;
    std::vector<engine::LogEntry> LogLines() override;
    std::optional<std::string> Preference(const std::string& key) override;
    bool SawEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                  std::string& seen) override;

private:
    App& app_;
    float frameDelta_;
};

}  // namespace desktop
