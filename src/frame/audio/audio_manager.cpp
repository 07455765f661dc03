/*
 * Plays music on one fixed source and effects on pooled ones. OnInit must run first, because the
 * play calls return early until isInit is set; Start does this. Effects by type go through
 * RequireClip, whose exception ends up in the log and not at the caller. soundSource is shared
 * state: PlaySound points it at the source used last, and the one-shot, stop and pause calls act
 * on that source.
 */
#include "frame/audio/audio_manager.h"

#include <stdexcept>

#include "frame/utility/frame_work_utility.h"

using engine::AudioClip;
using engine::AudioSource;

void AudioManager::Initiate() { engine::DontDestroyOnLoad(gameObject()); }

void AudioManager::Start() { OnInit(); }

void AudioManager::OnInit() {
    // Start may come after an explicit OnInit; a second pass would replace the pool and lose track
    // of the sources it had made.
    if (isInit) return;
    isInit = true;
    audioSourcePool = std::make_shared<AudioSourcePool>(audioTemplate.get());
    if (audioAsset) audioAsset->InitDic();
}

AudioSource* AudioManager::GetSource() { return audioSourcePool ? audioSourcePool->GetSource() : nullptr; }

std::shared_ptr<AudioClip> AudioManager::GetClip(AudioType audioType) const {
    return audioAsset ? audioAsset->GetClip(audioType) : nullptr;
}

std::shared_ptr<AudioClip> AudioManager::RequireClip(AudioType type) const {
    if (!audioAsset) throw std::runtime_error("AudioManager has no audioAsset to look up " + EnumName(type));
    return audioAsset->GetClip(type);
}

void AudioManager::PlayMusic(AudioType audioType, float volume, bool isLoop) {
    if (!isInit) return;
    if (!musicSource) {
        engine::Debug::LogError("AudioManager has no musicSource to play " + EnumName(audioType));
        return;
    }
    const auto clip = GetClip(audioType);
    if (!clip) {
        // A missing clip also ends the music that was playing, so the old track does not carry on
        // under a failed request.
        musicSource->Stop();
        engine::Debug::LogError("Miss AudioType :" + EnumName(audioType));
        return;
    }
    musicSource->volume = volume;
    musicSource->loop = isLoop;
    musicSource->clip = clip;
    // Undoes an earlier PauseMusic, which leaves the source muted; without this the new track
    // would play unheard.
    musicSource->mute = false;
    musicSource->Play();
}

void AudioManager::PauseMusic() {
    // Muting, unlike a real pause, lets the track run on, so unmuting resumes further along and
    // not where it fell silent.
    if (musicSource) musicSource->mute = true;
}

void AudioManager::UnPauseMusic() {
    if (musicSource) musicSource->mute = false;
}

void AudioManager::PlaySound(AudioType type) {
    engine::Debug::Log("PlayAudio");
    if (!isInit) return;
    try {
        // A missing table throws and is logged here, while a type absent from the table gives a
        // null clip, which the other overload drops silently.
        PlaySound(RequireClip(type));
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}

void AudioManager::PlaySound(std::shared_ptr<AudioClip> clip) {
    if (!isInit || !clip) return;
    try {
        AudioSource* source = GetSource();
        if (!source)
            throw std::runtime_error("AudioManager has no audioTemplate to make an effect source from");
        soundSource = source;
        // As a child of this object, the source is among those AudioSettings::Apply finds and
        // mutes.
        source->transform()->SetParent(transform(), true);
        source->clip = std::move(clip);
        source->loop = false;
        source->Play();
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}

void AudioManager::PlayOnceShot(AudioType type) {
    if (!isInit) return;
    try {
        // With no effect played yet there is no source to borrow, so one is added to this object
        // and kept for later calls.
        if (!soundSource) soundSource = gameObject()->AddComponent<AudioSource>();
        if (const auto clip = RequireClip(type)) soundSource->PlayOneShot(clip);
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}

void AudioManager::PlayOnceShot(std::shared_ptr<AudioClip> clip) {
    if (!isInit) return;
    try {
        if (!soundSource) throw std::runtime_error("AudioManager has no soundSource for a one-shot");
        if (clip) soundSource->PlayOneShot(std::move(clip));
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}

void AudioManager::StopSound() {
    if (soundSource) soundSource->Stop();
}

void AudioManager::PauseSound() {
    // Reaches only the source in soundSource; effects still playing on other pooled sources carry
    // on.
    if (soundSource) soundSource->Pause();
}

void AudioManager::UnPauseSound() {
    if (soundSource) soundSource->UnPause();
}

void AudioManager::SetMusic(bool isOn) {
    isMusicOn = isOn;
    if (isOn) {
        UnPauseMusic();
    } else {
        PauseMusic();
    }
}

void AudioManager::SetSound(bool isOn) {
    isSoundOn = isOn;
    if (isOn) {
        UnPauseSound();
    } else {
        PauseSound();
    }
}
