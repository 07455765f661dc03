#pragma once
// The part of a script host that any binding answers the same way, from the running world: input
// through the engine's feed, scenes, settings, objects, texts and preferences. A binding adds its
// frames, screenshots, log and event checks.

#include <optional>
#include <string>

#include "desktop/script/script_host.h"

namespace desktop {

class WorldScriptHost : public ScriptHost {
public:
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
    std::string Set(const std::string& key, const std::string& value) override;
    // A control in a list or strip is scrolled whole into view first, as a person would.
    std::optional<engine::Vector2> ScreenCentreOf(const std::string& name) override;
    bool IsActive(const std::string& name) override;
    std::optional<std::string> TextOf(const std::string& name) override;
    std::string ActiveSceneName() override;
    std::optional<std::string> Preference(const std::string& key) override;
};

}  // namespace desktop
