#pragma once
// SDL events to the engine's input feed.

#include <SDL.h>

namespace desktop {

// Hands one SDL input event to the engine (screen y flipped to bottom-up, window points turned
// into drawing pixels); false when the event is not input.
bool FeedInputEvent(const SDL_Event& event, int screenHeight, float pixelsPerPoint = 1);

}  // namespace desktop
