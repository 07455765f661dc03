/*
 * Turns a queue of raw events into one consistent state per frame. Roll clears what lasted a
 * single frame, then feeds events to Apply in arrival order until one has to wait. That event and
 * all behind it stay queued, so a quick press and release is spread over frames instead of being
 * lost. The first finger down also drives mouse button 0 and the pointer position.
 */
#include "engine/input/input_system.h"

#include <algorithm>

namespace engine {

// The callback captures this, so the object must stay at its address and outlive the world's use
// of the callback.
InputSystem::InputSystem(World& world) {
    // Under an ad's panel the input is still rolled, so what the child taps there is used up
    // rather than kept for the app until the panel goes.
    world.AddSystem(
        FramePhase::BeforeUpdate, [this] { Roll(); }, /*runsUnderCover=*/true);
}

InputSystem* InputSystem::Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Extension<InputSystem>() : nullptr;
}

// Queued press, release, press of one button takes three frames: the release waits because down is
// set, then the second press waits because up is set.
void InputSystem::Roll() {
    // Only the edge flags are cleared; held carries over until a release.
    for (Button& button : mouse_) button.down = button.up = false;
    for (Button& button : keys_) button.down = button.up = false;
    scroll_ = 0;
    // A finished touch stays listed for the frame in which it ended, so readers can see its last
    // phase, and is dropped here.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }
    const Vector2 before = mousePosition_;
    std::size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    mouseDelta_ = mousePosition_ - before;
}

// Refuses a press in the frame of a release, so down and up are not both set. Pressing a held
// button succeeds without a new down.
bool InputSystem::PressButton(Button& button) {
    if (button.up) return false;
    if (!button.held) button.down = true;
    button.held = true;
    return true;
}

// Mirror of PressButton: releasing a button that isn't held is consumed without setting up.
bool InputSystem::ReleaseButton(Button& button) {
    if (button.down) return false;
    if (button.held) button.up = true;
    button.held = false;
    return true;
}

// The pointer goes into touches_, so adding or erasing a touch can invalidate it.
Touch* InputSystem::FindTouch(int fingerId) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return found == touches_.end() ? nullptr : &*found;
}

bool InputSystem::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::Press:
            // The code is used as an index unchecked; whoever queues the event must have validated
            // it. The position changes only once the press is accepted.
            if (!PressButton(mouse_[static_cast<std::size_t>(event.code)])) return false;
            mousePosition_ = event.position;
            return true;
        case EventKind::Release:
            if (!ReleaseButton(mouse_[static_cast<std::size_t>(event.code)])) return false;
            mousePosition_ = event.position;
            return true;
        case EventKind::Move:
            mousePosition_ = event.position;
            return true;
        case EventKind::Scroll:
            scroll_ += event.amount;
            return true;
        case EventKind::TouchBegin: {
            if (Touch* existing = FindTouch(event.code)) {
                // The same finger lifted this frame: begin again next frame. Otherwise a repeat.
                return existing->phase != TouchPhase::Ended && existing->phase != TouchPhase::Canceled;
            }
            const bool first = mouseFinger_ < 0;
            // With multi-touch off, a further finger is consumed but not recorded, so its later
            // moves and end find no touch and are ignored.
            if (!first && !multiTouch) return true;
            if (first) {
                // Tested before anything changes, so a waiting event leaves no partial state and
                // the PressButton below cannot refuse.
                if (mouse_[0].up) return false;
                PressButton(mouse_[0]);
                mousePosition_ = event.position;
                mouseFinger_ = event.code;
            }
            touches_.push_back({event.code, event.position, Vector2::zero(), TouchPhase::Began});
            return true;
        }
        case EventKind::TouchMove: {
            Touch* touch = FindTouch(event.code);
            if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
                return true;
            // Deltas add up within a frame: moves from x 10 to 13 and then 15 give 3 + 2 = 5.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            // A new touch keeps Began for its whole first frame, even if it also moves.
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            if (event.code == mouseFinger_) mousePosition_ = event.position;
            return true;
        }
        case EventKind::TouchEnd:
        case EventKind::TouchCancel: {
            Touch* touch = FindTouch(event.code);
            if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
                return true;
            // An end in the touch's first frame waits, so Began is visible for one frame.
            if (touch->phase == TouchPhase::Began) return false;
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = event.kind == EventKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            if (event.code == mouseFinger_) {
                ReleaseButton(mouse_[0]);
                mousePosition_ = event.position;
                // Frees the mouse role for the next finger that begins; fingers already down don't
                // take it over.
                mouseFinger_ = -1;
            }
            return true;
        }
        case EventKind::KeyDown:
            return PressButton(keys_[static_cast<std::size_t>(event.code)]);
        case EventKind::KeyUp:
            return ReleaseButton(keys_[static_cast<std::size_t>(event.code)]);
    }
    return true;
}

}  // namespace engine
