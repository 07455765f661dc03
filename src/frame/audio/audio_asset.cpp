/*
 * Fills the lookup map from the authored list; GetClip finds nothing until InitDic has run.
 */
#include "frame/audio/audio_asset.h"

void AudioAsset::InitDic() {
    for (const auto& data : audioDataSet) dicClips.emplace(data.audioType, data.audioClip);
}

std::shared_ptr<engine::AudioClip> AudioAsset::GetClip(AudioType audioType) const {
    const auto found = dicClips.find(audioType);
    return found == dicClips.end() ? nullptr : found->second;
}
