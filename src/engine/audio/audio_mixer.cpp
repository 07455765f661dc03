/*
 * Tracks the voices and moves them along after each frame's updates. Owners hold their voices and
 * the mixer only watches them through weak pointers, so dropping a voice is enough to end it.
 * Advance first has the sources push their gain and rate, then steps the positions, and last
 * sweeps out expired entries; Audible copies the state for the output.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(World& world) : world_(world) {
    world.AddSystem(FramePhase::AfterUpdate, [this] { Advance(); });
}

std::shared_ptr<detail::Voice> AudioMixer::NewVoice() {
    auto voice = std::make_shared<detail::Voice>();
    voice->id = ++nextId_;
    voices_.push_back(voice);
    return voice;
}

void AudioMixer::Start(detail::Voice& voice) {
    voice.playing = true;
    voice.paused = false;
    voice.startFrame = world_.clock().frameCount;
}

void AudioMixer::AddSource(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.emplace_back(source);
}

void AudioMixer::RemoveSource(AudioSource* source) {
    std::erase_if(sources_, [source](const Ref<AudioSource>& ref) { return !ref || ref == source; });
}

void AudioMixer::AddListener(AudioListener* listener) {
    // Removed first so that a listener added again moves to the end, where listener() starts its
    // search.
    RemoveListener(listener);
    listeners_.emplace_back(listener);
}

void AudioMixer::RemoveListener(AudioListener* listener) {
    std::erase_if(listeners_, [listener](const Ref<AudioListener>& ref) { return !ref || ref == listener; });
}

AudioListener* AudioMixer::listener() const {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if (*it && (*it)->isActiveAndEnabled()) return it->get();
    }
    return nullptr;
}

std::vector<VoiceSnapshot> AudioMixer::Audible() const {
    std::vector<VoiceSnapshot> audible;
    for (const auto& weak : voices_) {
        auto voice = weak.lock();
        if (!voice || !voice->audible()) continue;
        audible.push_back({voice->id, voice->clip, voice->position, voice->rate, voice->gain, voice->loop});
    }
    return audible;
}

void AudioMixer::Advance() {
    for (const auto& source : sources_) {
        if (source) source->RefreshVoices();
    }
    const double seconds = world_.clock().unscaledDelta;
    const int frame = world_.clock().frameCount;
    for (const auto& weak : voices_) {
        auto voice = weak.lock();
        if (!voice || !voice->audible() || voice->driven || voice->startFrame == frame) continue;
        const auto frames = static_cast<double>(voice->clip->frames());
        // At 44100 Hz a rate of 0.5 over 0.02 seconds adds 441 frames. A negative rate counts as
        // zero, so playback never runs backwards.
        voice->position += seconds * std::max(0.0f, voice->rate) * voice->clip->frequency();
        if (voice->position < frames) continue;
        if (voice->loop && frames > 0) {
            // Keeps the overshoot so the loop stays in time: 1030 in a clip of 1000 frames goes on
            // at 30. An empty clip has nothing to wrap by and ends instead.
            voice->position = std::fmod(voice->position, frames);
        } else {
            voice->playing = false;
            voice->position = 0;
        }
    }
    std::erase_if(voices_, [](const std::weak_ptr<detail::Voice>& weak) { return weak.expired(); });
    std::erase_if(sources_, [](const Ref<AudioSource>& ref) { return !ref; });
}

}  // namespace engine
