#include "web/page_audio.h"

#include <emscripten.h>

#include <memory>

#include "desktop/media/voice_mixer.h"

namespace web {

namespace {
std::unique_ptr<desktop::VoiceMixer>& Mixer() {
    static std::unique_ptr<desktop::VoiceMixer> mixer;
    return mixer;
}
}  // namespace

void PublishVoices(engine::World& world) {
    if (Mixer()) Mixer()->Publish(world.Extension<engine::AudioMixer>().Audible());
}

}  // namespace web

// The page's audio node started at `rate` frames a second.
extern "C" EMSCRIPTEN_KEEPALIVE void lexibo_audio_start(int rate) {
    web::Mixer() = std::make_unique<desktop::VoiceMixer>(rate);
}

// Fills `out` with `frames` interleaved stereo frames.
extern "C" EMSCRIPTEN_KEEPALIVE void lexibo_audio_mix(float* out, int frames) {
    if (web::Mixer()) web::Mixer()->Mix(out, frames);
}
