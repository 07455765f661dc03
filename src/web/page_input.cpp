/*
 * Turns the browser's events into calls on the engine's input feed. ListenForInput stores the app
 * and registers the handlers; after that the browser calls them. Touch and mouse handlers pass
 * their position through FramePoint, which needs the stored app for the size of its render target,
 * and key handlers pass the key's name through KeyOf. A handler's return value tells the browser
 * whether the event was consumed. lexibo_back feeds the Escape key directly and needs no stored
 * app.
 */
#include "web/page_input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>
#include <string>

#include "platform/input.h"
#include "web/web_app.h"

namespace web {

namespace {
constexpr const char* kCanvas = "#canvas";

// Set by ListenForInput before any handler is registered; FramePoint uses it without a null check.
WebApp* listening = nullptr;

// The frame's pixel under a point given in CSS pixels of the canvas.
engine::Vector2 FramePoint(double cssX, double cssY) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    auto& target = listening->target();
    // Measured on every event, so a resized canvas needs no notice here. A target 800 pixels wide
    // on a canvas of 400 CSS pixels gives a scale of 2; a canvas without a size falls back to 1
    // instead of dividing by zero.
    const double sx = cssWidth > 0 ? target.width() / cssWidth : 1;
    const double sy = cssHeight > 0 ? target.height() / cssHeight : 1;
    // CSS counts y downwards and the frame upwards: with a target 1200 high and a scale of 2, CSS
    // y 100 becomes 1200 - 200 = 1000.
    return {static_cast<float>(cssX * sx), static_cast<float>(target.height() - cssY * sy)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that did not cause it. Without this check a second finger
        // going down would begin the resting first one again.
        if (!touch.isChanged) continue;
        const auto at = FramePoint(touch.targetX, touch.targetY);
        const int finger = static_cast<int>(touch.identifier);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                engine::InputFeed::TouchBegin(finger, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                engine::InputFeed::TouchMove(finger, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                engine::InputFeed::TouchEnd(finger, at);
                break;
            // Only four touch types are registered, so what is left here is touchcancel.
            default:
                engine::InputFeed::TouchCancel(finger, at);
                break;
        }
    }
    // Handled: the browser neither scrolls nor zooms the page, nor sends mouse events after.
    return EM_TRUE;
}

// The browser numbers the middle button 1 and the right one 2; the feed takes them the other way
// round. Any further button counts as button 0.
int ButtonOf(unsigned short button) {
    switch (button) {
        case 2:
            return 1;
        case 1:
            return 2;
        default:
            return 0;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    const auto at = FramePoint(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            engine::InputFeed::PressMouse(ButtonOf(event->button), at);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            engine::InputFeed::ReleaseMouse(ButtonOf(event->button), at);
            break;
        // Of the three registered mouse types only mousemove is left.
        default:
            engine::InputFeed::MoveMouse(at);
            break;
    }
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*) {
    // One notch is about 100 CSS pixels in Chromium; the engine counts notches, up positive.
    engine::InputFeed::Scroll(static_cast<float>(-event->deltaY / 100.0));
    return EM_TRUE;
}

// Takes the name of the key as the browser reports it and gives nothing for keys the app does not
// use, which OnKey then leaves to the browser.
std::optional<engine::KeyCode> KeyOf(const std::string& key) {
    using engine::KeyCode;
    // Both cases give the same code, so Shift does not change the key: 'c' and 'C' are each A + 2.
    // This relies on the letter codes being consecutive, as the digits below rely on theirs.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key[0] - 'a'));
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key[0] - 'A'));
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key[0] - '0'));
    if (key == "Escape" || key == "BrowserBack" || key == "GoBack") return KeyCode::Escape;
    if (key == "Enter") return KeyCode::Return;
    if (key == " ") return KeyCode::Space;
    if (key == "Backspace") return KeyCode::Backspace;
    if (key == "Tab") return KeyCode::Tab;
    if (key == "Delete") return KeyCode::Delete;
    if (key == "ArrowLeft") return KeyCode::LeftArrow;
    if (key == "ArrowRight") return KeyCode::RightArrow;
    if (key == "ArrowUp") return KeyCode::UpArrow;
    if (key == "ArrowDown") return KeyCode::DownArrow;
    if (key == "PageUp") return KeyCode::PageUp;
    if (key == "PageDown") return KeyCode::PageDown;
    return std::nullopt;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    // A held key repeats its keydown event; the feed gets just the first, so one press is one
    // KeyDown.
    if (event->repeat) return EM_TRUE;
    const auto key = KeyOf(event->key);
    if (!key) return EM_FALSE;  // the browser's own keys (reload, zoom) keep working
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        engine::InputFeed::KeyDown(*key);
    } else {
        engine::InputFeed::KeyUp(*key);
    }
    return EM_TRUE;
}
}  // namespace

void ListenForInput(WebApp& app) {
    // Must come before the registrations, since a handler may use it as soon as it is called.
    listening = &app;
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, OnWheel);
    // Keys are taken from the window because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
}

}  // namespace web

// The page's history entry was popped (the browser's back button or gesture): Back, pressed and
// released over two frames as a key would be.
extern "C" EMSCRIPTEN_KEEPALIVE void lexibo_back(int down) {
    // The press lasts until a second call with 0 releases it.
    if (down) {
        engine::InputFeed::KeyDown(engine::KeyCode::Escape);
    } else {
        engine::InputFeed::KeyUp(engine::KeyCode::Escape);
    }
}
