#pragma once
// Music and short effects by AudioType. Effects play on pooled sources, so several overlap; the
// switches record the player's choice, and a later play call plays regardless.

#include <memory>

#include "frame/audio/audio_asset.h"
#include "frame/audio/audio_source_pool.h"
#include "frame/audio/audio_type.h"
#include "frame/singleton/mono_singleton.h"
#include "platform/audio.h"

class AudioManager : public MonoSingleton<AudioManager> {
public:
    engine::Ref<engine::AudioSource> audioTemplate;
    std::shared_ptr<AudioSourcePool> audioSourcePool;
    std::shared_ptr<AudioAsset> audioAsset;
    engine::Ref<engine::AudioSource> soundSource;
    engine::Ref<engine::AudioSource> musicSource;
    bool isMusicOn = true;
    bool isSoundOn = true;
    bool isInit = false;

    void Initiate() override;
    void Start() override;

    void OnInit();
    engine::AudioSource* GetSource();
    std::shared_ptr<engine::AudioClip> GetClip(AudioType audioType) const;

    void PlayMusic(AudioType audioType, float volume, bool isLoop);
    void PauseMusic();
    void UnPauseMusic();

    void PlaySound(AudioType type);
    void PlaySound(std::shared_ptr<engine::AudioClip> clip);
    void PlayOnceShot(AudioType type);
    void PlayOnceShot(std::shared_ptr<engine::AudioClip> clip);
    void StopSound();
    void PauseSound();
    void UnPauseSound();

    void SetMusic(bool isOn);
    void SetSound(bool isOn);

private:
    // The clip for an effect; throws when there is no table to look in, which the effect
    // operations catch and log.
    std::shared_ptr<engine::AudioClip> RequireClip(AudioType type) const;
};
