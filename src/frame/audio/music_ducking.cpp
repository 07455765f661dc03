/*
 * Eases share_ toward its target each frame and scales the music's volume by it.
 */
#include "frame/audio/music_ducking.h"

#include <algorithm>

#include "frame/audio/audio_settings.h"
#include "frame/audio/background_music.h"

void MusicDucking::Update() {
    const bool clipSounds = videoPlayer && videoPlayer->isPlaying() && !videoPlayer->isPaused();
    if (videoPlayer) videoPlayer->SetDirectAudioMute(!AudioSettings::SoundsOn());
    const float target = clipSounds && AudioSettings::SoundsOn() ? duckedShare : 1.0f;
    // The full way from 1 to duckedShare takes fadeSeconds: with 0.25 and 0.3 s, a 0.02 s frame
    // moves the share by 0.05. A fade of zero or less jumps at once.
    const float step =
        fadeSeconds > 0 ? engine::Time::unscaledDeltaTime() / fadeSeconds * (1 - duckedShare) : 1.0f;
    share_ = share_ < target ? std::min(target, share_ + step) : std::max(target, share_ - step);
    SetMusicVolume();
}

void MusicDucking::OnDisable() {
    share_ = 1;
    SetMusicVolume();
}

void MusicDucking::SetMusicVolume() {
    if (!BackgroundMusic::instance || !BackgroundMusic::instance->AudioCompunent) return;
    auto& source = *BackgroundMusic::instance->AudioCompunent;
    // Read only once, since later the source holds an already scaled volume and the share would
    // compound.
    if (musicVolume_ < 0) musicVolume_ = source.volume;
    source.volume = musicVolume_ * share_;
}
