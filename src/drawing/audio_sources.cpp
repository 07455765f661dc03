/*
 * Keeps the first instance alive across scene loads, destroys later ones, and hands out the audio
 * sources of its game object by position.
 */
#include "drawing/audio_sources.h"

namespace Quillon::Pictura::Logic {

void AudioSources::Awake() {
    if (instance) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    audioSources.clear();
    // The order in which GetComponents returns the sources decides their roles: index 0 plays
    // music and index 1 plays effects.
    for (auto* source : GetComponents<engine::AudioSource>()) audioSources.emplace_back(source);
    engine::Object::DontDestroyOnLoad(gameObject());
}

engine::AudioSource* AudioSources::MusicAudioSource() const {
    return audioSources.empty() ? nullptr : audioSources[0].get();
}

engine::AudioSource* AudioSources::SFXAudioSource() const {
    return audioSources.size() < 2 ? nullptr : audioSources[1].get();
}

namespace {
const engine::StaticReset audioSourcesStatics = engine::ResetToInitial(AudioSources::instance);
}  // namespace

}  // namespace Quillon::Pictura::Logic
