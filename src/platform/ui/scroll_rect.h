#pragma once
// A scrolling view: dragging moves its content 1:1 with the pointer (in canvas units), a released
// drag keeps going and slows down (inertia), content pulled past an edge springs back (elastic),
// and the mouse wheel scrolls it. The content is clipped to the viewport.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/math.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible window; the scroll rect's own rect when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1;      // canvas units per wheel step
    // Canvas units per second; set it to fling the content.
    Vector2 velocity;

    ListenerList<Vector2> onValueChanged;  // the normalised position
    ListenerList<> onBeginDrag;
    ListenerList<> onEndDrag;

    void StopMovement() { velocity = Vector2::zero(); }
    bool isDragging() const { return dragging_; }
    // 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    RectTransform* viewRect() const;

    std::uint16_t handledPointerEvents() const override;
    void OnPointerEvent(PointerEvent event, const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content, moved by `delta`, would have to move back to sit inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool LocalCursor(Vector2 screen, Vector2& local) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);

    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Vector2 prevNormalized_{-1, -1};
};

}  // namespace engine
