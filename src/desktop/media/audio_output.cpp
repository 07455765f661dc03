/*
 * Opens an SDL audio device and connects it to the world through a VoiceMixer, which is written
 * from the frame loop and read from SDL's audio callback. The order is device, mixer, publishing
 * system, unpause. If SDL refuses at either step, the constructor returns early with no mixer and
 * no system added.
 */
#include "desktop/media/audio_output.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/console.h"

namespace desktop {

AudioOutput::AudioOutput(engine::World& world) : world_(world) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning(std::string("No audio output (") + SDL_GetError() + "): running silent");
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // The mixer needs the device's real rate before the first callback, so the device starts
    // paused and is unpaused once the mixer exists.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        engine::Debug::LogWarning(std::string("No audio output (") + SDL_GetError() + "): running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return;
    }
    // Only the rate may differ from what was asked, so the callback can count on float stereo
    // while the mixer takes the rate from `got`.
    mixer_ = std::make_unique<VoiceMixer>(got.freq);
    world_.AddSystem(engine::FramePhase::EndOfFrame,
                     [this] { mixer_->Publish(world_.Extension<engine::AudioMixer>().Audible()); });
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    // Closing the device stops the callback. It has to happen here, because mixer_, which the
    // callback uses, is destroyed right after this body.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Callback(void* self, Uint8* stream, int length) {
    auto* output = static_cast<AudioOutput*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // The length is in bytes and one stereo frame takes 8, so 8192 bytes are 1024 frames.
    const int frames = length / static_cast<int>(2 * sizeof(float));
    output->mixer_->Mix(out, frames);
}

}  // namespace desktop
