#pragma once
// What the event system tells UI components about the pointer. A component takes part by
// deriving from PointerHandler and saying which events it handles; each event goes to the nearest
// object, from the one under the pointer upward, whose components handle it.

#include <cstdint>

#include "platform/engine/ref.h"
#include "platform/math.h"

namespace engine {

class GameObject;

enum class PointerEvent : std::uint16_t {
    Enter = 1 << 0,
    Exit = 1 << 1,
    Down = 1 << 2,
    Up = 1 << 3,
    Click = 1 << 4,
    InitializePotentialDrag = 1 << 5,
    BeginDrag = 1 << 6,
    Drag = 1 << 7,
    EndDrag = 1 << 8,
    Scroll = 1 << 9,
};

constexpr std::uint16_t operator|(PointerEvent a, PointerEvent b) {
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr std::uint16_t operator|(std::uint16_t a, PointerEvent b) {
    return static_cast<std::uint16_t>(a | static_cast<std::uint16_t>(b));
}

struct PointerEventData {
    Vector2 position;       // screen pixels from the bottom left
    Vector2 delta;          // movement since the last frame, in pixels
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // wheel steps, up positive
    bool dragging = false;
    Ref<GameObject> pointerEnter;  // the object under the pointer
    Ref<GameObject> pointerPress;  // the object that took the press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The PointerEvent flags this handler wants.
    virtual std::uint16_t handledPointerEvents() const = 0;
    virtual void OnPointerEvent(PointerEvent event, const PointerEventData& data) = 0;
};

}  // namespace engine
