#pragma once
// The world's input state: events queued by InputFeed, rolled into this frame's state at the
// start of each frame (before anything reads it).

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/input.h"

namespace engine {

class InputSystem {
public:
    explicit InputSystem(World& world);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The current world's input, or null outside a world.
    static InputSystem* Current();

    enum class EventKind {
        Press,
        Release,
        Move,
        Scroll,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        KeyDown,
        KeyUp
    };
    struct Event {
        EventKind kind;
        int code = 0;  // button, finger or key
        Vector2 position;
        float amount = 0;
    };
    void Queue(const Event& event) { queue_.push_back(event); }

    // Turns the queued events into this frame's state; the engine runs it first thing each frame.
    void Roll();

    struct Button {
        bool held = false, down = false, up = false;
    };
    const Button& mouseButton(int button) const { return mouse_[static_cast<std::size_t>(button)]; }
    const Button& key(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    float scroll() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouch = true;

    // True the first time a name is reported, so a bad name in an Update logs once, not per frame.
    bool FirstComplaint(const std::string& name) { return complaints_.insert(name).second; }

private:
    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Mouse2) + 1;

    // False when the event must wait for the next frame (it undoes something done this frame).
    bool Apply(const Event& event);
    bool PressButton(Button& button);
    bool ReleaseButton(Button& button);
    Touch* FindTouch(int fingerId);

    std::vector<Event> queue_;
    std::array<Button, 3> mouse_{};
    std::array<Button, kKeyCount> keys_{};
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    float scroll_ = 0;
    std::vector<Touch> touches_;
    int mouseFinger_ = -1;  // the touch that drives mouse button 0
    std::set<std::string> complaints_;
};

}  // namespace engine
