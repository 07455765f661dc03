/*
 * Translates one SDL event per call into calls on the engine's input feed. Mouse positions come in
 * window points and are scaled, finger positions come as fractions of the window and are
 * multiplied by the screen size; both end as pixels with y growing upward. The result tells
 * whether the event is of an input kind, not whether it was passed on: repeats, unmapped keys and
 * mouse events made from touches are dropped and still return true.
 */
#include "desktop/sdl_input.h"

#include <algorithm>
#include <optional>

#include "platform/input.h"
#include "platform/screen.h"

namespace desktop {

namespace {
using engine::KeyCode;

std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    // Letters and digits are mapped by offset: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
    // This needs both ranges of KeyCode to stay consecutive and in order.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
        // The back button of an Android device arrives as this key and acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        default:
            return std::nullopt;
    }
}

// SDL numbers the middle button 2 and the right one 3, while the result here is 1 for right and 2
// for middle. The left button, like whatever else is not listed, becomes 0.
int ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return 0;
    }
}

// `height` is in drawing pixels, since it is combined with y after scaling. With a height of 1600
// and 2 pixels per point, y = 0 gives 1599, the top row, and y = 10 gives 1599 - 20 = 1579.
engine::Vector2 MousePoint(int x, int y, int height, float pixelsPerPoint) {
    return {static_cast<float>(x) * pixelsPerPoint,
            static_cast<float>(height - 1) - static_cast<float>(y) * pixelsPerPoint};
}

// A finger's fraction of the window, on the drawable's pixels: one at the very edge (a fraction of 1,
// or 0 from the top) lands on the last row or column, as the mouse there does, not one beyond it.
engine::Vector2 TouchPoint(float x, float y) {
    // At a size of 1080 a fraction of 1 gives 1080 and is clamped to 1079, while 0.5 stays 540.
    // The size must be at least 1, as std::clamp needs its lower bound not above the upper.
    const auto onto = [](float fraction, int size) {
        return std::clamp(fraction * static_cast<float>(size), 0.0f, static_cast<float>(size - 1));
    };
    return {onto(x, engine::Screen::width()), onto(1 - y, engine::Screen::height())};
}
}  // namespace

bool FeedInputEvent(const SDL_Event& event, int screenHeight, float pixelsPerPoint) {
    namespace feed = engine::InputFeed;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touches arrive as finger events too; the engine emulates the mouse from them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            feed::MoveMouse(MousePoint(event.motion.x, event.motion.y, screenHeight, pixelsPerPoint));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The same filter as for motion: without it one tap would press the mouse twice, here
            // and through the finger event.
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            const auto at = MousePoint(event.button.x, event.button.y, screenHeight, pixelsPerPoint);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                feed::PressMouse(ButtonOf(event.button.button), at);
            } else {
                feed::ReleaseMouse(ButtonOf(event.button.button), at);
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            // The precise value keeps the fractions of a step that smooth wheels and trackpads
            // send.
            feed::Scroll(event.wheel.preciseY);
            return true;
        case SDL_FINGERDOWN:
            // Begin, move and end all convert the finger id in the same way, so a finger keeps one
            // id for the whole gesture.
            feed::TouchBegin(static_cast<int>(event.tfinger.fingerId),
                             TouchPoint(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            feed::TouchMove(static_cast<int>(event.tfinger.fingerId),
                            TouchPoint(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERUP:
            feed::TouchEnd(static_cast<int>(event.tfinger.fingerId),
                           TouchPoint(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send further key-down events; dropping them leaves one KeyDown
            // for each physical press.
            if (event.key.repeat) return true;
            const auto key = KeyOf(event.key.keysym.sym);
            if (!key) return true;
            if (event.type == SDL_KEYDOWN) {
                feed::KeyDown(*key);
            } else {
                feed::KeyUp(*key);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace desktop
