#pragma once
// The authored table of clips by AudioType.

#include <map>
#include <memory>
#include <vector>

#include "frame/audio/audio_type.h"
#include "platform/audio.h"

class AudioAsset {
public:
    struct AudioData {
        AudioType audioType = AudioType::BG_MUSIC;
        std::shared_ptr<engine::AudioClip> audioClip;
    };

    std::vector<AudioData> audioDataSet;
    std::map<AudioType, std::shared_ptr<engine::AudioClip>> dicClips;

    // The first record of a type wins.
    void InitDic();
    std::shared_ptr<engine::AudioClip> GetClip(AudioType audioType) const;
};
