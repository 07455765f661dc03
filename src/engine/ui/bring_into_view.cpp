/*
 * Scrolls the ScrollRect around an object so that the object is centred when part of it is out of
 * view. The canvas is fitted and laid out first, so the three screen rectangles compared here
 * (view, element, content) are current. Each enabled axis then gets a new normalised position, and
 * a last rebuild settles the layout.
 */
#include "engine/ui/bring_into_view.h"

#include "engine/ui/canvas_space.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace engine {

void BringIntoView(GameObject* object) {
    auto* rect = object ? object->transform()->asRect() : nullptr;
    auto* scroll = object ? object->GetComponentInParent<ScrollRect>() : nullptr;
    Canvas* canvas = RootCanvasOf(object);
    if (!rect || !scroll || !scroll->content || !canvas ||
        scroll->movementType == ScrollRect::MovementType::Unrestricted)
        return;
    canvas->FitToScreen();
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
    auto* view = scroll->viewport ? scroll->viewport.get() : scroll->transform()->asRect();
    const auto shown = ScreenBounds(*canvas, *view);
    const auto inner = ScreenBounds(*canvas, *rect);
    const auto whole = ScreenBounds(*canvas, *scroll->content);
    if (!shown || !inner || !whole) return;
    // The normalised position moves the content by its overhang past the view, end to end.
    const auto follow = [](float low, float high, float viewLow, float viewHigh, float overhang, float now) {
        // An axis already in full view, or with content no longer than the view, keeps its
        // position.
        if (overhang <= 0 || (low >= viewLow && high <= viewHigh)) return now;
        // Element 500 to 600, view 0 to 400 and overhang 800 give a shift of 350, so 0.25 becomes
        // 0.6875.
        const float shift = (low + high) / 2 - (viewLow + viewHigh) / 2;
        return Mathf::Clamp01(now + shift / overhang);
    };
    if (scroll->horizontal) {
        scroll->SetHorizontalNormalizedPosition(follow(inner->xMin(), inner->xMax(), shown->xMin(),
                                                       shown->xMax(), whole->width - shown->width,
                                                       scroll->horizontalNormalizedPosition()));
    }
    if (scroll->vertical) {
        scroll->SetVerticalNormalizedPosition(follow(inner->yMin(), inner->yMax(), shown->yMin(),
                                                     shown->yMax(), whole->height - shown->height,
                                                     scroll->verticalNormalizedPosition()));
    }
    // Leftover velocity would carry the content away from the new position.
    scroll->StopMovement();
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
}

}  // namespace engine
