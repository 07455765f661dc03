/*
 * Connects game code to the current world's InputSystem in two directions. The getters in Input
 * read the state left by the last Roll, while the InputFeed calls append events that change
 * nothing until a later Roll applies them. Numbers are checked here before they become array
 * indexes in InputSystem. With no world, the getters that go through InputSystem fall back to
 * neutral values, and feeding an event logs an error and drops it.
 */
#include "platform/input.h"

#include <string>

#include "engine/input/input_system.h"

namespace engine {

namespace {
bool ValidButton(int button) { return button >= 0 && button <= 2; }

// The range runs from just above None up to and including Mouse2, which is also the last slot of
// InputSystem's key array. A key outside it must be stopped before InputSystem::key() or a key
// event uses it as an index.
bool ValidKey(KeyCode key) {
    return static_cast<int>(key) > static_cast<int>(KeyCode::None) &&
           static_cast<int>(key) <= static_cast<int>(KeyCode::Mouse2);
}

// Gives 0, 1 or 2, but only for a key that has passed IsMouseKey.
int MouseButtonOf(KeyCode key) { return static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0); }

bool IsMouseKey(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2; }

// Null means there is no world or no such button, and the GetMouseButton calls turn that into
// false. A bad number is logged once per world through FirstComplaint, since a caller may poll it
// each frame. The pointer refers to live state that the next Roll rewrites, so read it at once.
const InputSystem::Button* MouseButton(int button) {
    InputSystem* input = InputSystem::Current();
    if (!input) return nullptr;
    if (!ValidButton(button)) {
        const std::string name = "mouse button " + std::to_string(button);
        if (input->FirstComplaint(name))
            Debug::LogError("Input: " + name + " does not exist; buttons are 0, 1 and 2.");
        return nullptr;
    }
    return &input->mouseButton(button);
}

// Mouse keys are answered from the mouse button state, so GetKey(Mouse0) and GetMouseButton(0)
// agree. An invalid key gives null without a log.
const InputSystem::Button* Key(KeyCode key) {
    if (IsMouseKey(key)) return MouseButton(MouseButtonOf(key));
    InputSystem* input = InputSystem::Current();
    if (!input || !ValidKey(key)) return nullptr;
    return &input->key(key);
}

void Queue(const InputSystem::Event& event) {
    if (InputSystem* input = InputSystem::Current()) {
        input->Queue(event);
    } else {
        Debug::LogError("InputFeed: no running world to take the event.");
    }
}

void QueueButton(InputSystem::EventKind kind, int button, Vector2 position) {
    if (!ValidButton(button)) {
        Debug::LogError("InputFeed: mouse button " + std::to_string(button) +
                        " does not exist; buttons are 0, 1 and 2.");
        return;
    }
    Queue({kind, button, position, 0});
}

// A mouse key becomes a button event, because Key() looks for it there. A button event also sets
// the pointer position, so it is given the current one to carry; without a world the position is
// zero and Queue logs the error.
void QueueKey(InputSystem::EventKind kind, KeyCode key) {
    if (IsMouseKey(key)) {
        InputSystem* input = InputSystem::Current();
        const Vector2 at = input ? input->mousePosition() : Vector2::zero();
        QueueButton(kind == InputSystem::EventKind::KeyDown ? InputSystem::EventKind::Press
                                                            : InputSystem::EventKind::Release,
                    MouseButtonOf(key), at);
        return;
    }
    if (!ValidKey(key)) {
        Debug::LogError("InputFeed: key code " + std::to_string(static_cast<int>(key)) + " is not a key.");
        return;
    }
    Queue({kind, static_cast<int>(key), {}, 0});
}
}  // namespace

namespace Input {

Vector3 mousePosition() {
    InputSystem* input = InputSystem::Current();
    return input ? Vector3(input->mousePosition()) : Vector3::zero();
}

bool GetMouseButtonDown(int button) {
    const auto* state = MouseButton(button);
    return state && state->down;
}
bool GetMouseButton(int button) {
    const auto* state = MouseButton(button);
    return state && state->held;
}
bool GetMouseButtonUp(int button) {
    const auto* state = MouseButton(button);
    return state && state->up;
}

int touchCount() {
    InputSystem* input = InputSystem::Current();
    return input ? static_cast<int>(input->touches().size()) : 0;
}

// A bad index yields a touch with finger -1 in phase Ended, so a caller that goes on reading sees
// a finished touch. With two touches, indexes 0 and 1 are accepted and 2 is logged.
Touch GetTouch(int index) {
    InputSystem* input = InputSystem::Current();
    if (!input || index < 0 || index >= static_cast<int>(input->touches().size())) {
        Debug::LogError("Input: no touch at index " + std::to_string(index) + " (touchCount is " +
                        std::to_string(touchCount()) + ").");
        return {-1, {}, {}, TouchPhase::Ended};
    }
    return input->touches()[static_cast<std::size_t>(index)];
}

// Reads true outside a world, matching the default in InputSystem.
bool multiTouchEnabled() {
    InputSystem* input = InputSystem::Current();
    return !input || input->multiTouch;
}

void SetMultiTouchEnabled(bool enabled) {
    if (InputSystem* input = InputSystem::Current()) input->multiTouch = enabled;
}

bool GetKeyDown(KeyCode key) {
    const auto* state = Key(key);
    return state && state->down;
}
bool GetKey(KeyCode key) {
    const auto* state = Key(key);
    return state && state->held;
}
bool GetKeyUp(KeyCode key) {
    const auto* state = Key(key);
    return state && state->up;
}

// The mouse axes give the pointer's net movement over the last Roll and the wheel gives that
// frame's summed scroll, so all three are per-frame amounts. The "axis " prefix keeps these names
// apart from the mouse button complaints held in the same set.
float GetAxis(std::string_view axisName) {
    InputSystem* input = InputSystem::Current();
    if (!input) return 0;
    if (axisName == "Mouse ScrollWheel") return input->scroll();
    if (axisName == "Mouse X") return input->mouseDelta().x;
    if (axisName == "Mouse Y") return input->mouseDelta().y;
    const std::string name(axisName);
    if (input->FirstComplaint("axis " + name)) {
        Debug::LogError("Input: no axis named '" + name +
                        "'; axes are 'Mouse ScrollWheel', 'Mouse X' and 'Mouse Y'.");
    }
    return 0;
}

// Unlike the calls above, these two go straight to World::Current() and have no fallback for a
// missing world.
bool isMobilePlatform() { return World::Current().mobilePlatform(); }
void SetMobilePlatform(bool mobile) { World::Current().mobilePlatform() = mobile; }

}  // namespace Input

namespace InputFeed {

using Kind = InputSystem::EventKind;

void PressMouse(int button, Vector2 position) { QueueButton(Kind::Press, button, position); }
void ReleaseMouse(int button, Vector2 position) { QueueButton(Kind::Release, button, position); }
// The second field is the button, finger or key code, which movement and scrolling leave at 0.
void MoveMouse(Vector2 position) { Queue({Kind::Move, 0, position, 0}); }
void Scroll(float dy) { Queue({Kind::Scroll, 0, {}, dy}); }
void TouchBegin(int fingerId, Vector2 position) { Queue({Kind::TouchBegin, fingerId, position, 0}); }
void TouchMove(int fingerId, Vector2 position) { Queue({Kind::TouchMove, fingerId, position, 0}); }
void TouchEnd(int fingerId, Vector2 position) { Queue({Kind::TouchEnd, fingerId, position, 0}); }
void TouchCancel(int fingerId, Vector2 position) { Queue({Kind::TouchCancel, fingerId, position, 0}); }
void KeyDown(KeyCode key) { QueueKey(Kind::KeyDown, key); }
void KeyUp(KeyCode key) { QueueKey(Kind::KeyUp, key); }

}  // namespace InputFeed

}  // namespace engine
