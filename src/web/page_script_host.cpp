#include "web/page_script_host.h"

#include <emscripten.h>

#include <charconv>

#include "engine/ui/bring_into_view.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "web/stand_ins.h"
#include "web/web_app.h"

// clang-format off
EM_JS(void, lexibo_screenshot, (const char* name, const void* png, int size), {
    Module.lexiboScreenshot(UTF8ToString(name), HEAPU8.slice(png, png + size));
});
// clang-format on

namespace web {

void PageScriptHost::RunFrame(float dt) { app_.Frame(dt); }

void PageScriptHost::PressMouse(engine::Vector2 screen) { engine::InputFeed::PressMouse(0, screen); }
void PageScriptHost::MoveMouse(engine::Vector2 screen) { engine::InputFeed::MoveMouse(screen); }
void PageScriptHost::ReleaseMouse(engine::Vector2 screen) { engine::InputFeed::ReleaseMouse(0, screen); }
void PageScriptHost::TouchBegin(int id, engine::Vector2 screen) { engine::InputFeed::TouchBegin(id, screen); }
void PageScriptHost::TouchMove(int id, engine::Vector2 screen) { engine::InputFeed::TouchMove(id, screen); }
void PageScriptHost::TouchEnd(int id, engine::Vector2 screen) { engine::InputFeed::TouchEnd(id, screen); }

bool PageScriptHost::PressKey(const std::string& name) {
    const auto key = engine::KeyCodeFromName(name);
    if (!key) return false;
    engine::InputFeed::KeyDown(*key);
    return true;
}

void PageScriptHost::ReleaseKey(const std::string& name) {
    if (const auto key = engine::KeyCodeFromName(name)) engine::InputFeed::KeyUp(*key);
}

void PageScriptHost::Scroll(float dy) { engine::InputFeed::Scroll(dy); }
void PageScriptHost::Pause(bool paused) { app_.world().Pause(paused); }

std::string PageScriptHost::LoadScene(const std::string& nameOrIndex) {
    auto& world = app_.world();
    int index = world.BuildIndexOf(nameOrIndex);
    if (index < 0) {
        const char* end = nameOrIndex.data() + nameOrIndex.size();
        const auto parsed = std::from_chars(nameOrIndex.data(), end, index);
        if (parsed.ec != std::errc() || parsed.ptr != end) index = -1;
    }
    if (index < 0 || index >= static_cast<int>(world.buildList().size())) {
        return "no scene " + nameOrIndex + " in the build list";
    }
    engine::SceneManager::LoadScene(index);
    return {};
}

std::string PageScriptHost::Screenshot(const std::string& file) {
    const auto png = app_.target().EncodePng();
    if (png.empty()) return "could not encode " + file;
    lexibo_screenshot(file.c_str(), png.data(), static_cast<int>(png.size()));
    return {};
}

std::string PageScriptHost::Set(const std::string& key, const std::string& value) {
    if (engine::Settings::SetOverride(key, value)) return {};
    std::string known;
    for (const auto& declared : engine::Settings::DeclaredKeys())
        known += (known.empty() ? "" : ", ") + declared;
    return "unknown setting " + key + " (known: " + (known.empty() ? "none" : known) + ")";
}

std::optional<engine::Vector2> PageScriptHost::ScreenCentreOf(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* events = engine::EventSystem::current();
    if (!object || !events) return std::nullopt;
    // As on the desktop: a control in a list or strip is scrolled whole into view first.
    engine::BringIntoView(object);
    return events->ScreenCenterOf(object);
}

bool PageScriptHost::IsActive(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }

std::optional<std::string> PageScriptHost::TextOf(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return std::nullopt;
    auto* text = object->GetComponentInChildren<engine::Text>();
    if (!text) return std::nullopt;
    return text->text;
}

std::string PageScriptHost::ActiveSceneName() {
    auto* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : "";
}

std::vector<engine::LogEntry> PageScriptHost::LogLines() { return app_.logLines(); }

std::optional<std::string> PageScriptHost::Preference(const std::string& key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    static const std::string kNoText = std::string("\x01no text\x01");
    const std::string text = engine::PlayerPrefs::GetString(key, kNoText);
    if (text != kNoText) return text;
    return std::to_string(engine::PlayerPrefs::GetInt(key));
}

bool PageScriptHost::SawEvent(const std::string& name,
                              const std::vector<std::pair<std::string, std::string>>& params,
                              std::string& seen) {
    return SawServiceEvent(name, params, seen);
}

}  // namespace web
