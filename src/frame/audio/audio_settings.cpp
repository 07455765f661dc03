#include "frame/audio/audio_settings.h"

#include "frame/audio/audio_manager.h"
#include "frame/audio/background_music.h"
#include "platform/prefs.h"

namespace {
constexpr const char* kMusicKey = "music_on";
constexpr const char* kSoundsKey = "sounds_on";
}  // namespace

bool AudioSettings::MusicOn() { return engine::PlayerPrefs::GetInt(kMusicKey, 1) != 0; }
bool AudioSettings::SoundsOn() { return engine::PlayerPrefs::GetInt(kSoundsKey, 1) != 0; }

void AudioSettings::SetMusicOn(bool on) {
    engine::PlayerPrefs::SetInt(kMusicKey, on ? 1 : 0);
    engine::PlayerPrefs::Save();
    Apply();
}

void AudioSettings::SetSoundsOn(bool on) {
    engine::PlayerPrefs::SetInt(kSoundsKey, on ? 1 : 0);
    engine::PlayerPrefs::Save();
    Apply();
}

void AudioSettings::Apply() {
    if (BackgroundMusic::instance && BackgroundMusic::instance->AudioCompunent)
        BackgroundMusic::instance->AudioCompunent->mute = !MusicOn();
    // The audio service is asked only when it is already there: a switch creates no service.
    auto* audio = MonoSingleton<AudioManager>::m_Instance.get();
    if (!audio) return;
    audio->SetMusic(MusicOn());
    audio->SetSound(SoundsOn());
    // Its play operations do not ask the switch, so the effect sources (the template and the
    // pooled copies under the service) are muted instead.
    if (audio->audioTemplate) audio->audioTemplate->mute = !SoundsOn();
    for (auto* source : audio->gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
        if (source != audio->musicSource.get()) source->mute = !SoundsOn();
    }
}
