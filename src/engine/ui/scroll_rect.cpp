/*
 * Moves a content rect inside a view in answer to drags, the wheel and its own momentum. Pointer
 * events place the content directly, while LateUpdate adds inertia, springs or clamps it back,
 * measures the drag speed and reports changes. Both rely on CalculateOffset, which compares the
 * content's bounds with the view's in the view's local space. velocity, dragging_ and scrolling_
 * carry state from the events to the next LateUpdate, which must run after them to see the frame's
 * final position.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "engine/ui/canvas_space.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
constexpr float kSettled = 1;  // canvas units per second below which motion stops

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretching` past the edge of a view of `viewSize` shows: less and
// less the further it is pulled, never more than the view.
float RubberDelta(float overStretching, float viewSize) {
    // Pulling 100 past the edge of a 100 unit view shows about 35; pulling 20 shows about 10. The
    // sign keeps the direction of the pull.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

// A critically damped spring towards `target`, as a camera follow would use.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the smooth time is zero.
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // This polynomial approximates exp(-x), which keeps the spring stable at long frame times.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // A step that would pass the target lands on it with zero speed, so the spring does not swing
    // back. The caller must keep speed between frames and pass a dt above zero.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = (result - target) / dt;
    }
    return result;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    // Without a viewport the scroll rect's own rect is the view.
    if (viewport) return viewport.get();
    return transform()->asRect();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = viewRect();
    if (!view) return {};
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = viewRect();
    const RectTransform* moving = content.get();
    if (!moving || !view) return {};
    Vector3 corners[4];
    // World corners brought into the view's space take the content's scale and rotation into
    // account, and the box around them can be compared directly with ViewBounds.
    moving->GetWorldCorners(corners);
    Vector2 low{Mathf::Infinity, Mathf::Infinity}, high{-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector3& corner : corners) {
        const Vector2 local(view->InverseTransformPoint(corner));
        low = Vector2::Min(low, local);
        high = Vector2::Max(high, local);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Bounds viewBounds = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // For a 100 unit view and 60 unit content the excess is 40. With pivot 1 all of it goes
        // below the low edge, so the content's top stays its top; with pivot 0.5 each side gets
        // 20.
        const float excess = At(viewBounds.size(), axis) - (At(high, axis) - At(low, axis));
        if (excess > 0) {
            const float pivot = At(moving->pivot, axis);
            At(low, axis) -= excess * pivot;
            At(high, axis) += excess * (1 - pivot);
        }
    }
    return {low, high};
}

// Gives the correction to add after moving the content by delta, or zero where it still covers the
// view. With a view from 0 to 100 and content that would start at x 20, the result is -20. The
// 0.001 margins keep rounding errors from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    bounds.min += delta;
    bounds.max += delta;
    if (horizontal) {
        const float minOffset = view.min.x - bounds.min.x;
        // The low edge is tested first here and the high edge first on the vertical axis, which
        // decides the side when both show a gap.
        const float maxOffset = view.max.x - bounds.max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        // Content that fits sticks to the top, as lists read from the top.
        const float maxOffset = view.max.y - bounds.max.y;
        const float minOffset = view.min.y - bounds.min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* moving = content.get();
    if (!moving) return;
    const Vector2 current = moving->anchoredPosition();
    // An axis that may not scroll keeps its place, whatever the caller worked out. An unchanged
    // position is not written.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) moving->SetAnchoredPosition(position);
}

bool ScrollRect::LocalCursor(Vector2 screen, Vector2& local) const {
    const RectTransform* view = viewRect();
    const Canvas* canvas = RootCanvasOf(gameObject());
    if (!view || !canvas) return false;
    const auto found = ScreenToLocal(*canvas, *view, screen);
    // A failed conversion leaves local untouched, so callers must check the result before using
    // it.
    if (!found) return false;
    local = *found;
    return true;
}

std::uint16_t ScrollRect::handledPointerEvents() const {
    return PointerEvent::InitializePotentialDrag | PointerEvent::BeginDrag | PointerEvent::Drag |
           PointerEvent::EndDrag | PointerEvent::Scroll;
}

void ScrollRect::OnPointerEvent(PointerEvent event, const PointerEventData& data) {
    const RectTransform* moving = content.get();
    if (!isActiveAndEnabled() || !moving) return;
    switch (event) {
        case PointerEvent::InitializePotentialDrag:
            // A press stops content that is still gliding, before any drag is recognised.
            velocity = Vector2::zero();
            break;
        case PointerEvent::BeginDrag:
            // From the press, so the content stays under the finger from the first touch.
            if (!LocalCursor(data.pressPosition, pointerStartLocal_)) return;
            contentStartPosition_ = moving->anchoredPosition();
            dragging_ = true;
            onBeginDrag.Invoke();
            break;
        case PointerEvent::Drag: {
            Vector2 cursor;
            if (!dragging_ || !LocalCursor(data.position, cursor)) return;
            // Measured from the start of the drag and not from the last event, so rounding and
            // edge corrections do not pile up.
            Vector2 position = contentStartPosition_ + (cursor - pointerStartLocal_);
            const Vector2 offset = CalculateOffset(position - moving->anchoredPosition());
            // First the position is brought fully back to the edge; the elastic case then gives
            // back part of the overshoot. Content pulled 20 past a 100 unit view gets offset -20,
            // and subtracting the rubber value of about -10 leaves it 10 past.
            position += offset;
            if (movementType == MovementType::Elastic) {
                const Vector2 viewSize = ViewBounds().size();
                if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
                if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
            }
            SetContentAnchoredPosition(position);
            break;
        }
        case PointerEvent::EndDrag:
            // Disabling clears dragging_, so an end that arrives later raises no event.
            if (!dragging_) return;
            dragging_ = false;
            onEndDrag.Invoke();
            break;
        case PointerEvent::Scroll: {
            // The wheel's up moves the content down, revealing what is above.
            Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
            // With one scroll axis the stronger wheel direction drives it, so a sideways wheel
            // also scrolls a vertical list.
            if (vertical && !horizontal) {
                if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
                delta.x = 0;
            } else if (horizontal && !vertical) {
                if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
                delta.y = 0;
            }
            Vector2 position = moving->anchoredPosition() + delta * scrollSensitivity;
            if (movementType == MovementType::Clamped)
                position += CalculateOffset(position - moving->anchoredPosition());
            SetContentAnchoredPosition(position);
            // Tells the next LateUpdate that the wheel moved the content during this frame.
            scrolling_ = true;
            break;
        }
        default:
            break;
    }
}

void ScrollRect::LateUpdate() {
    const RectTransform* moving = content.get();
    if (!moving) return;
    const float dt = Time::unscaledDeltaTime();
    // A zero delta asks how far the content is out of place now, for example after a drag or a
    // change of size.
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (dt > 0 && !dragging_ && (offset != Vector2::zero() || velocity != Vector2::zero())) {
        Vector2 position = moving->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes precedence over inertia on an axis that is past its edge, and goes
            // on from the speed the content already had.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity, axis);
                // A wheel step in this frame gets a spring three times slower, so it is not pulled
                // straight back.
                const float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, smoothTime, dt);
                if (std::fabs(speed) < kSettled) speed = 0;
                At(velocity, axis) = speed;
            } else if (inertia) {
                // The rate is the share of speed kept per second, whatever the frame rate: at
                // 0.25, half a second keeps half.
                At(velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity, axis)) < kSettled) At(velocity, axis) = 0;
                At(position, axis) += At(velocity, axis) * dt;
            } else {
                At(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - moving->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // The speed is measured while dragging so that the glide after release continues it. Blending
    // by dt * 10, about a sixth at 60 frames per second, evens out jerky pointer movement.
    if (dragging_ && inertia && dt > 0) {
        const Vector2 moved = (moving->anchoredPosition() - prevPosition_) / dt;
        velocity = Vector2::Lerp(velocity, moved, dt * 10);
    }
    // Saved after all movement of this frame, so the next difference covers exactly one frame.
    prevPosition_ = moving->anchoredPosition();
    const Vector2 normalized = normalizedPosition();
    // Comparing here catches drags, the wheel, gliding and positions set from code alike, with at
    // most one event per frame.
    if (normalized != prevNormalized_) {
        prevNormalized_ = normalized;
        onValueChanged.Invoke(normalized);
    }
    scrolling_ = false;
}

void ScrollRect::OnDisable() {
    // Without this reset the content could come back still held or still gliding.
    dragging_ = false;
    velocity = Vector2::zero();
}

float ScrollRect::NormalizedOn(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    // When nothing is hidden there is no length to divide by, so the answer is one end or the
    // other.
    if (hidden <= 0.001f) return At(view.min, axis) > At(bounds.min, axis) + 0.001f ? 1.0f : 0.0f;
    // With the view starting at 0, content starting at -50 and 200 hidden, this gives 0.25.
    return (At(view.min, axis) - At(bounds.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    RectTransform* moving = content.get();
    if (!moving) return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    // The inverse of NormalizedOn: 0.25 of 200 hidden puts the content's low edge 50 below the
    // view's.
    const float wantedMin = At(view.min, axis) - value * hidden;
    Vector2 position = moving->anchoredPosition();
    At(position, axis) += wantedMin - At(bounds.min, axis);
    // Any glide ends on this axis, or it would carry the content away from the position just set.
    At(velocity, axis) = 0;
    if (std::fabs(At(position, axis) - At(moving->anchoredPosition(), axis)) > 0.01f)
        moving->SetAnchoredPosition(position);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOn(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOn(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedOn(0, position.x);
    SetNormalizedOn(1, position.y);
}

}  // namespace engine
