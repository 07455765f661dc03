/*
 * Registers the panels by name at start, then offers each Escape press to popups before screens,
 * last-listed first, until one claims it. Typed lookups use the class's full type name, so an
 * overridden GetName must still return that name to be found.
 */
#include "frame/ui/ui_manager.h"

#include "platform/input.h"

void UIManager::Start() { OnInit(); }

void UIManager::OnInit() {
    for (const auto& screen : arrScreens) {
        if (!screen) continue;
        const std::string key = screen->GetName();
        if (dicScreens.contains(key)) {
            engine::Debug::LogError("Invalid screen name " + key + " on " + screen->gameObject()->name);
            continue;
        }
        dicScreens.emplace(key, screen);
    }
    // A second pass, so that a screen's OnInit can already look up the other screens; popups are
    // registered only afterwards.
    for (const auto& screen : arrScreens) {
        if (screen) screen->OnInit();
    }
    // emplace keeps the first popup of a name; a later one is not registered, yet still gets
    // OnInit and the back key.
    for (const auto& popup : arrPopups) {
        if (popup) dicPopups.emplace(popup->GetName(), popup);
    }
    for (const auto& popup : arrPopups) {
        if (popup) popup->OnInit();
    }
}

void UIManager::OnRelease() {
    for (const auto& screen : arrScreens) {
        if (screen) screen->OnRelease();
    }
}

void UIManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    for (auto it = arrPopups.rbegin(); it != arrPopups.rend(); ++it) {
        if (*it && (*it)->OnBack()) return;
    }
    for (auto it = arrScreens.rbegin(); it != arrScreens.rend(); ++it) {
        if (*it && (*it)->OnBack()) return;
    }
}
