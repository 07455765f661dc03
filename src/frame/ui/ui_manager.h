#pragma once
// The scene's registry of screens and popups by class, and the back key's walk over them. Each
// scene with panels has its own; it does not survive scene loads.

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "frame/singleton/mono_singleton.h"
#include "frame/ui/popup_base.h"
#include "frame/ui/screen_base.h"
#include "frame/utility/type_name.h"

class UIManager : public MonoSingleton<UIManager> {
public:
    std::vector<engine::Ref<ScreenBase>> arrScreens;
    std::map<std::string, engine::Ref<ScreenBase>> dicScreens;
    std::vector<engine::Ref<PopupBase>> arrPopups;
    std::map<std::string, engine::Ref<PopupBase>> dicPopups;

    void Start() override;
    void Update() override;

    void OnInit();
    void OnRelease();

    template <class T>
    T* ShowScreen();
    template <class T>
    T* HideScreen();
    template <class T>
    T* GetScreen();
    template <class T>
    T* ShowPopup();
    template <class T>
    T* HidePopup();
    template <class T>
    T* GetPopup();

    void SetPortraitOrientation() {}
    void SetLandscapeLeftOrientation() {}

private:
    template <class T, class Base>
    static T* Lookup(const std::map<std::string, engine::Ref<Base>>& registry);
    // Tells the panel registered under T's name to show or hide (`what`, e.g. &PopupBase::OnShow)
    // and returns it as a T; null when there is none.
    template <class T, class Base, class Action>
    static T* Tell(const std::map<std::string, engine::Ref<Base>>& registry, Action what);
};

template <class T, class Base>
T* UIManager::Lookup(const std::map<std::string, engine::Ref<Base>>& registry) {
    const auto found = registry.find(FullTypeName(typeid(T)));
    return found == registry.end() ? nullptr : dynamic_cast<T*>(found->second.get());
}

template <class T, class Base, class Action>
T* UIManager::Tell(const std::map<std::string, engine::Ref<Base>>& registry, Action what) {
    const auto found = registry.find(FullTypeName(typeid(T)));
    if (found == registry.end() || !found->second) return nullptr;
    (found->second.get()->*what)();
    return dynamic_cast<T*>(found->second.get());
}

template <class T>
T* UIManager::ShowScreen() {
    return Tell<T>(dicScreens, &ScreenBase::OnShow);
}

template <class T>
T* UIManager::HideScreen() {
    return Tell<T>(dicScreens, &ScreenBase::OnHide);
}

template <class T>
T* UIManager::GetScreen() {
    return Lookup<T>(dicScreens);
}

template <class T>
T* UIManager::ShowPopup() {
    return Tell<T>(dicPopups, &PopupBase::OnShow);
}

template <class T>
T* UIManager::HidePopup() {
    return Tell<T>(dicPopups, &PopupBase::OnHide);
}

template <class T>
T* UIManager::GetPopup() {
    return Lookup<T>(dicPopups);
}
