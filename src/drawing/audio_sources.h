#pragma once
// The drawing side's pair of audio sources (music, sound effects), kept for the whole run.

#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class AudioSources : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

    static inline engine::Ref<AudioSources> instance;

    void Awake() override;
    engine::AudioSource* MusicAudioSource() const;
    engine::AudioSource* SFXAudioSource() const;
};

}  // namespace Quillon::Pictura::Logic
