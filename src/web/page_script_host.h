#pragma once
// The script driver's view of the app in the page: the same commands as on the desktop, with
// screenshots handed to the page (which hands them to whoever opened it with the script).

#include "desktop/script/script_host.h"

namespace web {

class WebApp;

class PageScriptHost : public desktop::ScriptHost {
public:
    PageScriptHost(WebApp& app, float frameDelta) : app_(app), frameDelta_(frameDelta) {}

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
    WebApp& app_;
    float frameDelta_;
};

}  // namespace web
