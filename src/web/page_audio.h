#pragma once
// Sound in the page: the engine's voices, published once a frame, mixed into Web Audio's buffers
// when the page's audio node asks for them (audio.js; the browser starts it on the first touch).

#include "engine/world.h"

namespace web {

// Publishes this frame's audible voices to the page's output.
void PublishVoices(engine::World& world);

}  // namespace web
