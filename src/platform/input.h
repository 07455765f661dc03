#pragma once
// What the player does this frame: mouse, touches and keys. The binding (and tests) feed events
// through InputFeed between frames; at the start of each frame they become this frame's state,
// so a press reads as "down" for exactly one frame whatever the frame rate.
//
// On a phone the app reads touches, on the desktop the mouse; the first touch also drives mouse
// button 0, so code written for the mouse works on both. Escape doubles as the phone's back key.

#include <optional>
#include <string_view>

#include "platform/math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    PageUp,
    PageDown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Mouse0,
    Mouse1,
    Mouse2,
};

// Key names the script driver uses, case-insensitive: "escape" (or "back"), "return" ("enter"),
// "space", "backspace", "tab", "delete", "left"/"right"/"up"/"down" (or "leftarrow"...),
// "pageup"/"pagedown" (or "pgup"/"pgdn"),
// "a".."z", "0".."9" (or "alpha0"...), "mouse0".."mouse2". Nullopt for anything else.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom left
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

namespace Input {
// Pixels from the bottom left of the screen.
Vector3 mousePosition();
// Buttons 0 (left, or the first touch), 1 (right) and 2 (middle).
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);

int touchCount();
// Touches in the order they began; an index out of range logs an error and gives an ended touch.
Touch GetTouch(int index);
bool multiTouchEnabled();
// Off: only the first finger down is reported until it lifts.
void SetMultiTouchEnabled(bool enabled);

bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
bool GetKeyUp(KeyCode key);

// "Mouse ScrollWheel" (wheel steps this frame, up positive), "Mouse X" / "Mouse Y" (pointer
// movement this frame in pixels). Other names log an error once and read 0.
float GetAxis(std::string_view axisName);

// Whether the app runs on a phone (reads touches) or on the desktop (reads the mouse); each
// World's own, the desktop until set.
bool isMobilePlatform();
void SetMobilePlatform(bool mobile);
}  // namespace Input

// How the binding and tests hand events to the engine. Events take effect at the start of the
// next frame, in the order given; a release of something pressed in the same batch waits one more
// frame, so no press goes unseen.
namespace InputFeed {
void PressMouse(int button, Vector2 position);
void ReleaseMouse(int button, Vector2 position);
void MoveMouse(Vector2 position);
void Scroll(float dy);
void TouchBegin(int fingerId, Vector2 position);
void TouchMove(int fingerId, Vector2 position);
void TouchEnd(int fingerId, Vector2 position);
// The system took the touch away (an incoming call, the app going to the background).
void TouchCancel(int fingerId, Vector2 position);
void KeyDown(KeyCode key);
void KeyUp(KeyCode key);
}  // namespace InputFeed

}  // namespace engine
