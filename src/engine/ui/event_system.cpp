#include "platform/ui/event_system.h"

#include <exception>

#include "engine/input/input_system.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/canvas_walk.h"
#include "engine/world.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/selectable.h"

namespace engine {

namespace {
bool Handles(Component* component, PointerEvent event, PointerHandler*& handler) {
    if (!component->isActiveAndEnabled() || component->engineState().marked) return false;
    handler = dynamic_cast<PointerHandler*>(component);
    return handler && (handler->handledPointerEvents() & static_cast<std::uint16_t>(event));
}

bool HandlesAny(const GameObject* object, PointerEvent event) {
    PointerHandler* handler = nullptr;
    for (const auto& component : object->components()) {
        if (Handles(component.get(), event, handler)) return true;
    }
    return false;
}

// Sends an event to every handler for it on one object; false when there is none.
bool Execute(GameObject* object, PointerEvent event, const PointerEventData& data) {
    if (!IsAlive(object)) return false;
    std::vector<Ref<Component>> handlers;
    PointerHandler* handler = nullptr;
    for (const auto& component : object->components()) {
        if (Handles(component.get(), event, handler)) handlers.emplace_back(component.get());
    }
    for (const Ref<Component>& alive : handlers) {
        if (!alive) continue;
        try {
            dynamic_cast<PointerHandler*>(alive.get())->OnPointerEvent(event, data);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return !handlers.empty();
}

GameObject* FindHandler(GameObject* from, PointerEvent event) {
    for (GameObject* at = from; at; at = at->parent()) {
        if (HandlesAny(at, event)) return at;
    }
    return nullptr;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* at = object; at; at = at->parent()) {
        if (at == ancestor) return true;
    }
    return false;
}
}  // namespace

EventSystem::EventSystem(World& world) {
    // Input first, so routing reads this frame's state.
    world.Extension<InputSystem>();
    // Under an ad's panel taps are routed too: the panel is the top-most graphic, so they reach
    // it and nothing behind it.
    world.AddSystem(
        FramePhase::BeforeUpdate, [this] { Process(); }, /*runsUnderCover=*/true);
}

EventSystem* EventSystem::current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Extension<EventSystem>() : nullptr;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    const std::vector<CanvasItem> items = CollectCanvasItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clip && !it->clip->Contains(screenPoint)) continue;
        if (ContainsScreenPoint(*it->canvas, *it->graphic->rectTransform(), screenPoint))
            return it->graphic->gameObject();
    }
    return nullptr;
}

std::optional<Vector2> EventSystem::ScreenCenterOf(const GameObject* object) const {
    if (!IsAlive(object)) return std::nullopt;
    if (const RectTransform* rect = object->transform()->asRect()) {
        if (Canvas* canvas = RootCanvasOf(object)) {
            canvas->FitToScreen();
            LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
            const auto map = LocalToScreen(*canvas, *rect);
            if (!map) return std::nullopt;
            return map->Apply(rect->rect().center());
        }
    }
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return Vector2(camera->WorldToScreenPoint(object->transform()->position()));
}

void EventSystem::Process() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    const InputSystem::Button& button = input->mouseButton(0);
    const bool mobile = Input::isMobilePlatform();
    // On a phone the pointer exists only while a finger is down (the first touch drives button 0).
    const bool present = !mobile || button.held || button.down || button.up;
    const Vector2 position = input->mousePosition();

    PointerEventData data;
    data.position = position;
    data.delta = position - lastPosition_;
    data.scrollDelta = {0, input->scroll()};
    data.pressPosition = pressPosition_;
    GameObject* hit = present ? RaycastTop(position) : nullptr;
    data.pointerEnter = hit;

    UpdateHover(hit, data);
    if (button.down) Press(hit, data);
    if (pressing_) Move(data);
    if (pressing_ && !button.up) CheckLongPress(hit);
    if (button.up && pressing_) Release(hit, data);
    if (data.scrollDelta.y != 0 && hit) {
        if (GameObject* target = FindHandler(hit, PointerEvent::Scroll))
            Execute(target, PointerEvent::Scroll, data);
    }
    lastPosition_ = position;
}

void EventSystem::UpdateHover(GameObject* hit, PointerEventData& data) {
    GameObject* previous = hovered_.get();
    if (previous == hit) return;
    // Objects that hold both the old and the new target stay entered.
    for (GameObject* at = previous; at && !IsAncestorOrSelf(at, hit); at = at->parent())
        Execute(at, PointerEvent::Exit, data);
    for (GameObject* at = hit; at && !IsAncestorOrSelf(at, previous); at = at->parent())
        Execute(at, PointerEvent::Enter, data);
    hovered_ = hit;
}

void EventSystem::Press(GameObject* hit, PointerEventData& data) {
    pressing_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    longPressed_ = false;
    pressTime_ = Time::realtimeSinceStartup();
    pressPosition_ = data.position;
    data.pressPosition = data.position;
    GameObject* pressed = FindHandler(hit, PointerEvent::Down);
    if (pressed) {
        data.pointerPress = pressed;
        Execute(pressed, PointerEvent::Down, data);
    } else {
        // Something that only clicks still takes the press.
        pressed = FindHandler(hit, PointerEvent::Click);
    }
    press_ = pressed;
    drag_ = FindHandler(hit, PointerEvent::Drag);
    if (drag_) Execute(drag_.get(), PointerEvent::InitializePotentialDrag, data);
}

void EventSystem::Move(PointerEventData& data) {
    if (!drag_ || data.delta == Vector2::zero()) return;
    data.pointerPress = press_.get();
    if (!dragging_ &&
        (data.position - pressPosition_).sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold) {
        data.dragging = true;
        Execute(drag_.get(), PointerEvent::BeginDrag, data);
        dragging_ = true;
    }
    if (!dragging_) return;
    data.dragging = true;
    // Dragging something else (a list under a button) cancels the press: no click.
    if (press_ && press_.get() != drag_.get()) {
        Execute(press_.get(), PointerEvent::Up, data);
        eligibleForClick_ = false;
        press_ = nullptr;
    }
    Execute(drag_.get(), PointerEvent::Drag, data);
}

// A press that stays on its control (the pointer over it or over something inside it) and has
// not become a drag turns into a long press once it has lasted longPressSeconds. Leaving the
// control, even to come back, makes it a plain press again.
void EventSystem::CheckLongPress(GameObject* hit) {
    if (longPressed_ || !eligibleForClick_ || !press_) return;
    if (!hit || !IsAncestorOrSelf(press_.get(), hit)) {
        longPressed_ = true;  // spent: this press can only click or nothing
        return;
    }
    if (Time::realtimeSinceStartup() - pressTime_ < longPressSeconds) return;
    longPressed_ = true;
    auto* control = press_->GetComponent<Selectable>();
    if (!control) return;
    eligibleForClick_ = false;
    if (longPress) longPress(*control);
}

void EventSystem::Release(GameObject* hit, PointerEventData& data) {
    data.pointerPress = press_.get();
    data.dragging = dragging_;
    if (press_) {
        GameObject* pressed = press_.get();
        Execute(pressed, PointerEvent::Up, data);
        if (eligibleForClick_ && FindHandler(hit, PointerEvent::Click) == pressed)
            Execute(pressed, PointerEvent::Click, data);
    }
    if (dragging_ && drag_) Execute(drag_.get(), PointerEvent::EndDrag, data);
    press_ = nullptr;
    drag_ = nullptr;
    pressing_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    longPressed_ = false;
}

}  // namespace engine
