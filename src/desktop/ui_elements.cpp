/*
 * Lists the controls on screen and writes such a list as JSON. ListUiElements walks four kinds of
 * component and passes the enabled ones to Add, which brings the layout up to date, measures the
 * control, cuts it to the scroll views around it and probes whether a touch would reach it. What
 * cannot be measured or is wholly out of view is left out. An object that carries two of these
 * components is listed once for each.
 */
#include "desktop/ui_elements.h"

#include <nlohmann/json.hpp>

#include "engine/ui/canvas_space.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace desktop {

namespace {
using engine::GameObject;

// The object counts as inside itself, and a null object is inside nothing, so a raycast that hits
// nothing makes a control unreachable.
bool IsInside(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* at = object; at; at = at->parent()) {
        if (at == ancestor) return true;
    }
    return false;
}

// A sprite on the control or under it, other than the plain rounded face buttons are drawn on;
// or a single large glyph (a letter tile's letter).
bool HasIcon(GameObject* object) {
    for (auto* image : object->GetComponentsInChildren<engine::Image>()) {
        if (image->enabled() && image->sprite && image->sprite->name() != "button-face") return true;
    }
    // The length is counted in bytes, so the limit of 2 lets through an accented or Cyrillic
    // letter, which takes two bytes in UTF-8.
    for (auto* text : object->GetComponentsInChildren<engine::Text>()) {
        if (text->enabled() && text->fontSize >= 40 && !text->text.empty() && text->text.size() <= 2)
            return true;
    }
    return false;
}

std::string CaptionOf(GameObject* object) {
    auto* text = object->GetComponentInChildren<engine::Text>();
    return text ? text->text : "";
}

// What of `bounds` the scroll views above the object leave in view.
engine::Rect Visible(GameObject* object, engine::Rect bounds, bool& clipped) {
    // Starts at the parent, so a scroll view is not cut by its own viewport. With nested views
    // each one narrows what the inner ones left, and `clipped` is only ever switched on: a control
    // 100 high with 60 in view comes out 60 high and clipped.
    for (GameObject* at = object->parent(); at; at = at->parent()) {
        auto* scroll = at->GetComponent<engine::ScrollRect>();
        if (!scroll || !scroll->enabled()) continue;
        // A scroll view without a separate viewport clips to its own rectangle.
        auto* view = scroll->viewport ? scroll->viewport.get() : at->transform()->asRect();
        engine::Canvas* canvas = engine::RootCanvasOf(at);
        if (!view || !canvas) continue;
        if (const auto shown = engine::ScreenBounds(*canvas, *view)) {
            const engine::Rect inside = engine::Intersect(bounds, *shown);
            clipped = clipped || inside.width < bounds.width || inside.height < bounds.height;
            bounds = inside;
        }
    }
    return bounds;
}

void Add(std::vector<UiElement>& out, engine::Component* control, const std::string& kind, bool interactable,
         const std::string& label) {
    GameObject* object = control->gameObject();
    auto* rect = object->transform()->asRect();
    engine::Canvas* canvas = engine::RootCanvasOf(object);
    auto* events = engine::EventSystem::current();
    if (!rect || !canvas || !events) return;
    // Fitting and rebuilding come before measuring; otherwise a change made since the last layout
    // would give outdated bounds.
    canvas->FitToScreen();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
    const auto whole = engine::ScreenBounds(*canvas, *rect);
    if (!whole) return;
    UiElement element;
    element.bounds = Visible(object, *whole, element.clipped);
    // Scrolled out of view altogether: not on screen.
    if (element.bounds.width <= 0 || element.bounds.height <= 0) return;
    element.name = object->name;
    element.kind = kind;
    element.interactable = interactable;
    // The probe goes to the centre of the visible part, so a half-scrolled control is tested where
    // it can be touched. A hit on a child, such as the caption, counts as the control.
    element.reachable = IsInside(events->RaycastTop(element.bounds.center()), object);
    // A label set on the control wins over the text found beneath it.
    element.label = label.empty() ? CaptionOf(object) : label;
    element.hasIcon = HasIcon(object);
    out.push_back(std::move(element));
}
}  // namespace

std::vector<UiElement> ListUiElements() {
    std::vector<UiElement> elements;
    for (auto* selectable : engine::FindObjectsOfType<engine::Selectable>()) {
        if (!selectable->enabled()) continue;
        // A toggle is also a Selectable, so the one walk finds both and the cast tells them apart.
        const bool toggle = dynamic_cast<engine::Toggle*>(selectable) != nullptr;
        Add(elements, selectable, toggle ? "toggle" : "button", selectable->IsInteractable(),
            selectable->label);
    }
    for (auto* trigger : engine::FindObjectsOfType<engine::EventTrigger>()) {
        if (trigger->enabled()) Add(elements, trigger, "trigger", true, "");
    }
    for (auto* scroll : engine::FindObjectsOfType<engine::ScrollRect>()) {
        if (scroll->enabled()) Add(elements, scroll, "scroll", true, "");
    }
    // Root canvases placed in the world are listed as pictures, not as something to press; nested
    // canvases are skipped, as their root already stands for them.
    for (auto* canvas : engine::FindObjectsOfType<engine::Canvas>()) {
        if (canvas->enabled() && canvas->renderMode == engine::RenderMode::WorldSpace &&
            canvas->isRootCanvas())
            Add(elements, canvas, "picture", false, "");
    }
    return elements;
}

std::string UiElementsJson(const std::vector<UiElement>& elements) {
    auto list = nlohmann::json::array();
    for (const auto& element : elements) {
        const auto& b = element.bounds;
        // "cx" and "cy" are the centre of the visible bounds, the same point the reachability
        // probe used.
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
                        {"clipped", element.clipped},
                        {"label", element.label},
                        {"has-icon", element.hasIcon}});
    }
    return list.dump(1) + "\n";
}

}  // namespace desktop
