#include "desktop/app_script_host.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "desktop/app.h"
#include "desktop/render/sdl_draw_target.h"
#include "desktop/screenshot_name.h"
#include "desktop/ui_elements.h"
#include "engine/ui/bring_into_view.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace desktop {

namespace {
AppScriptHost::EventCheck& EventChecker() {
    static AppScriptHost::EventCheck check;
    return check;
}
}  // namespace

void AppScriptHost::SetEventCheck(EventCheck check) { EventChecker() = std::move(check); }

void AppScriptHost::RunFrame(float dt) { app_.Frame(dt); }

void AppScriptHost::PressMouse(engine::Vector2 screen) { engine::InputFeed::PressMouse(0, screen); }
void AppScriptHost::MoveMouse(engine::Vector2 screen) { engine::InputFeed::MoveMouse(screen); }
void AppScriptHost::ReleaseMouse(engine::Vector2 screen) { engine::InputFeed::ReleaseMouse(0, screen); }
void AppScriptHost::TouchBegin(int id, engine::Vector2 screen) { engine::InputFeed::TouchBegin(id, screen); }
void AppScriptHost::TouchMove(int id, engine::Vector2 screen) { engine::InputFeed::TouchMove(id, screen); }
void AppScriptHost::TouchEnd(int id, engine::Vector2 screen) { engine::InputFeed::TouchEnd(id, screen); }

bool AppScriptHost::PressKey(const std::string& name) {
    const auto key = engine::KeyCodeFromName(name);
    if (!key) return false;
    engine::InputFeed::KeyDown(*key);
    return true;
}

void AppScriptHost::ReleaseKey(const std::string& name) {
    if (const auto key = engine::KeyCodeFromName(name)) engine::InputFeed::KeyUp(*key);
}

void AppScriptHost::Scroll(float dy) { engine::InputFeed::Scroll(dy); }
void AppScriptHost::Pause(bool paused) { app_.world().Pause(paused); }

std::string AppScriptHost::LoadScene(const std::string& nameOrIndex) {
    auto& world = app_.world();
    int index = world.BuildIndexOf(nameOrIndex);
    if (index < 0) {
        // A number too large for an int is no scene either.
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

std::string AppScriptHost::Screenshot(const std::string& file) {
    std::string problem;
    const auto path = ScreenshotPath(app_.options().screenshotDir, file, problem);
    if (path.empty()) return problem;
    if (!app_.target().SaveScreenshot(path.string())) return "could not write " + path.string();
    return {};
}

std::string AppScriptHost::DumpUi(const std::string& file) {
    std::filesystem::path path = file;
    if (path.is_relative()) path = std::filesystem::path(app_.options().screenshotDir) / path;
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << UiElementsJson(ListUiElements());
    out.close();
    if (!out) return "could not write " + path.string();
    return {};
}

std::string AppScriptHost::Set(const std::string& key, const std::string& value) {
    if (engine::Settings::SetOverride(key, value)) return {};
    std::string known;
    for (const auto& declared : engine::Settings::DeclaredKeys())
        known += (known.empty() ? "" : ", ") + declared;
    return "unknown setting " + key + " (known: " + (known.empty() ? "none" : known) + ")";
}

std::optional<engine::Vector2> AppScriptHost::ScreenCentreOf(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* events = engine::EventSystem::current();
    if (!object || !events) return std::nullopt;
    engine::BringIntoView(object);
    return events->ScreenCenterOf(object);
}

bool AppScriptHost::IsActive(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }

std::optional<std::string> AppScriptHost::TextOf(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return std::nullopt;
    auto* text = object->GetComponentInChildren<engine::Text>();
    if (!text) return std::nullopt;
    return text->text;
}

std::string AppScriptHost::ActiveSceneName() {
    auto* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : "";
}

std::vector<engine::LogEntry> AppScriptHost::LogLines() { return app_.logLines(); }

std::optional<std::string> AppScriptHost::Preference(const std::string& key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    // The store is typed: a key that reads as no text holds an integer.
    static const std::string kNoText = std::string("\x01no text\x01");
    const std::string text = engine::PlayerPrefs::GetString(key, kNoText);
    if (text != kNoText) return text;
    return std::to_string(engine::PlayerPrefs::GetInt(key));
}

bool AppScriptHost::SawEvent(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& params,
                             std::string& seen) {
    if (!EventChecker()) {
        seen = "no analytics or attribution events in this build";
        return false;
    }
    return EventChecker()(name, params, seen);
}

}  // namespace desktop
