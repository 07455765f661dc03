#include "desktop/ui_elements.h"

#include <nlohmann/json.hpp>

#include "engine/ui/canvas_space.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace desktop {

namespace {
using engine::GameObject;

bool IsInside(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* at = object; at; at = at->parent()) {
        if (at == ancestor) return true;
    }
    return false;
}

bool HasIcon(GameObject* object) {
    for (auto* image : object->GetComponentsInChildren<engine::Image>()) {
        if (image->enabled() && image->sprite) return true;
    }
    return false;
}

std::string CaptionOf(GameObject* object) {
    auto* text = object->GetComponentInChildren<engine::Text>();
    return text ? text->text : "";
}

void Add(std::vector<UiElement>& out, engine::Component* control, const std::string& kind, bool interactable,
         const std::string& label) {
    GameObject* object = control->gameObject();
    auto* rect = object->transform()->asRect();
    engine::Canvas* canvas = engine::RootCanvasOf(object);
    auto* events = engine::EventSystem::current();
    if (!rect || !canvas || !events) return;
    canvas->FitToScreen();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
    const auto bounds = engine::ScreenBounds(*canvas, *rect);
    if (!bounds) return;
    UiElement element;
    element.name = object->name;
    element.kind = kind;
    element.bounds = *bounds;
    element.interactable = interactable;
    element.reachable = IsInside(events->RaycastTop(bounds->center()), object);
    element.label = label.empty() ? CaptionOf(object) : label;
    element.hasIcon = HasIcon(object);
    out.push_back(std::move(element));
}
}  // namespace

std::vector<UiElement> ListUiElements() {
    std::vector<UiElement> elements;
    for (auto* selectable : engine::FindObjectsOfType<engine::Selectable>()) {
        if (!selectable->enabled()) continue;
        const bool toggle = dynamic_cast<engine::Toggle*>(selectable) != nullptr;
        Add(elements, selectable, toggle ? "toggle" : "button", selectable->IsInteractable(), selectable->label);
    }
    for (auto* trigger : engine::FindObjectsOfType<engine::EventTrigger>()) {
        if (trigger->enabled()) Add(elements, trigger, "trigger", true, "");
    }
    for (auto* scroll : engine::FindObjectsOfType<engine::ScrollRect>()) {
        if (scroll->enabled()) Add(elements, scroll, "scroll", true, "");
    }
    return elements;
}

std::string UiElementsJson(const std::vector<UiElement>& elements) {
    auto list = nlohmann::json::array();
    for (const auto& element : elements) {
        const auto& b = element.bounds;
        list.push_back({{"name", element.name},
                        {"kind", element.kind},
                        {"x", b.x},
                        {"y", b.y},
                        {"w", b.width},
                        {"h", b.height},
                        {"cx", b.center().x},
                        {"cy", b.center().y},
                        {"interactable", element.interactable},
                        {"reachable", element.reachable},
                        {"label", element.label},
                        {"has-icon", element.hasIcon}});
    }
    return list.dump(1) + "\n";
}

}  // namespace desktop
