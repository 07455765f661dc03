/*
 * Carries out script requests directly on the running engine. Pointer, touch, key and wheel calls
 * go straight into the input feed, while scene, setting, object, text and preference calls look
 * their answer up afresh. This class stores nothing between calls, so an answer holds for the
 * moment it was asked. Failure comes back as a value: a message that is empty on success, false,
 * or nullopt.
 */
#include "desktop/script/world_script_host.h"

#include <charconv>

#include "engine/ui/bring_into_view.h"
#include "engine/world.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace desktop {

void WorldScriptHost::PressMouse(engine::Vector2 screen) { engine::InputFeed::PressMouse(0, screen); }
void WorldScriptHost::MoveMouse(engine::Vector2 screen) { engine::InputFeed::MoveMouse(screen); }
void WorldScriptHost::ReleaseMouse(engine::Vector2 screen) { engine::InputFeed::ReleaseMouse(0, screen); }
void WorldScriptHost::TouchBegin(int id, engine::Vector2 screen) {
    engine::InputFeed::TouchBegin(id, screen);
}
void WorldScriptHost::TouchMove(int id, engine::Vector2 screen) { engine::InputFeed::TouchMove(id, screen); }
void WorldScriptHost::TouchEnd(int id, engine::Vector2 screen) { engine::InputFeed::TouchEnd(id, screen); }

// An unknown name feeds nothing and reports false; ReleaseKey quietly ignores the same name, so a
// failed press needs no cleanup.
bool WorldScriptHost::PressKey(const std::string& name) {
    const auto key = engine::KeyCodeFromName(name);
    if (!key) return false;
    engine::InputFeed::KeyDown(*key);
    return true;
}

void WorldScriptHost::ReleaseKey(const std::string& name) {
    if (const auto key = engine::KeyCodeFromName(name)) engine::InputFeed::KeyUp(*key);
}

void WorldScriptHost::Scroll(float dy) { engine::InputFeed::Scroll(dy); }
void WorldScriptHost::Pause(bool paused) { engine::World::Current().Pause(paused); }

std::string WorldScriptHost::LoadScene(const std::string& nameOrIndex) {
    auto& world = engine::World::Current();
    // The name is tried first, so a scene that is itself called "2" wins over build index 2.
    int index = world.BuildIndexOf(nameOrIndex);
    if (index < 0) {
        // A number too large for an int is no scene either.
        const char* end = nameOrIndex.data() + nameOrIndex.size();
        // The whole text must be a number: "2" gives 2, but "2x" stops before the end after
        // already writing 2, hence the reset to -1. "-1" parses and is then refused by the range
        // check.
        const auto parsed = std::from_chars(nameOrIndex.data(), end, index);
        if (parsed.ec != std::errc() || parsed.ptr != end) index = -1;
    }
    if (index < 0 || index >= static_cast<int>(world.buildList().size())) {
        return "no scene " + nameOrIndex + " in the build list";
    }
    engine::SceneManager::LoadScene(index);
    return {};
}

std::string WorldScriptHost::Set(const std::string& key, const std::string& value) {
    if (engine::Settings::SetOverride(key, value)) return {};
    std::string known;
    for (const auto& declared : engine::Settings::DeclaredKeys())
        known += (known.empty() ? "" : ", ") + declared;
    return "unknown setting " + key + " (known: " + (known.empty() ? "none" : known) + ")";
}

std::optional<engine::Vector2> WorldScriptHost::ScreenCentreOf(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* events = engine::EventSystem::current();
    if (!object || !events) return std::nullopt;
    // Scrolling has to come before measuring, because it can move the object and leave an earlier
    // centre pointing at the wrong place.
    engine::BringIntoView(object);
    return events->ScreenCenterOf(object);
}

bool WorldScriptHost::IsActive(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }

std::optional<std::string> WorldScriptHost::TextOf(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return std::nullopt;
    // The text may sit on a child, as a button's caption does. Text that is present but empty
    // returns an empty string, which differs from nullopt.
    auto* text = object->GetComponentInChildren<engine::Text>();
    if (!text) return std::nullopt;
    return text->text;
}

std::string WorldScriptHost::ActiveSceneName() {
    auto* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : "";
}

std::optional<std::string> WorldScriptHost::Preference(const std::string& key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    // The store is typed: a key that reads as no text holds an integer.
    static const std::string kNoText = std::string("\x01no text\x01");
    // The fallback is an unlikely text instead of an empty one, so a stored empty string is still
    // returned as text and not read as an integer.
    const std::string text = engine::PlayerPrefs::GetString(key, kNoText);
    if (text != kNoText) return text;
    return std::to_string(engine::PlayerPrefs::GetInt(key));
}

}  // namespace desktop
