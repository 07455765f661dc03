#pragma once
// Routes the pointer (the mouse, or on a phone the first touch) to the UI once a frame, before
// the updates. The pointer hits the top-most raycast-target graphic under it (the one drawn last)
// whose canvas groups all block raycasts and that no scroll view clips away. Enter, exit, down,
// up, click, drag and scroll events go to the nearest object upward that handles them.
//
// A press held still on a control for longPressSeconds is a long press: the control is told
// through `longPress` (the app says its label aloud) and its release does not click it.

#include <functional>
#include <optional>

#include "platform/engine/ref.h"
#include "platform/math.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class GameObject;
class Selectable;
class World;

class EventSystem {
public:
    explicit EventSystem(World& world);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The running world's event system, or null outside a world.
    static EventSystem* current();

    // Screen pixels the pointer must move while pressed before it starts a drag.
    float pixelDragThreshold = 10;

    // Whether the pointer is over a UI graphic this frame (so drawing code leaves it alone).
    bool IsPointerOverGameObject() const { return static_cast<bool>(hovered_); }
    // The object of the top-most graphic at a screen point, or null.
    GameObject* RaycastTop(Vector2 screenPoint) const;
    // The screen-pixel centre of a UI object's rect, or of a scene object's position through the
    // main camera; nullopt when it is not on screen terms (no canvas, no camera).
    std::optional<Vector2> ScreenCenterOf(const GameObject* object) const;

    GameObject* hoveredObject() const { return hovered_.get(); }
    // What took the pointer's current press (gets its up and click), or null.
    GameObject* pressedObject() const { return press_.get(); }

    // Told of every press on a control, interactable or not, in the frame it happens: the app
    // answers it with a sound.
    std::function<void(const Selectable&, bool interactable)> pressFeedback;

    // Real seconds a press must stay on its control, without turning into a drag, to be a long
    // press.
    float longPressSeconds = 0.6f;
    // Told once when a press on a control becomes a long press, while the finger is still down.
    std::function<void(const Selectable&)> longPress;

    // The per-frame routing; the engine runs it after the input roll.
    void Process();

private:
    void UpdateHover(GameObject* hit, PointerEventData& data);
    void Press(GameObject* hit, PointerEventData& data);
    void Release(GameObject* hit, PointerEventData& data);
    void Move(PointerEventData& data);
    void CheckLongPress(GameObject* hit);

    Ref<GameObject> hovered_;
    Ref<GameObject> press_;  // gets up and click
    Ref<GameObject> drag_;   // gets the drag events
    bool pressing_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool longPressed_ = false;
    float pressTime_ = 0;  // real time of the press
    Vector2 pressPosition_;
    Vector2 lastPosition_;
};

}  // namespace engine
