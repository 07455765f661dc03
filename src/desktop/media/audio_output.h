#pragma once
// Sound out of the speakers. Once a frame the main thread publishes the engine's audible voices;
// SDL's audio thread mixes them, carrying each voice's position forward sample by sample between
// publications and only jumping when the engine's position has moved elsewhere (a seek, a
// replay). Without an audio device the output logs one warning and stays silent.

#include <SDL.h>

#include <memory>

#include "desktop/media/voice_mixer.h"
#include "engine/world.h"

namespace desktop {

class AudioOutput {
public:
    explicit AudioOutput(engine::World& world);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* self, Uint8* stream, int length);

    engine::World& world_;
    std::unique_ptr<VoiceMixer> mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};

}  // namespace desktop
