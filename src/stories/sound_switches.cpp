/*
 * Applies the sound settings when the menu starts and keeps two labels in step with them. Both
 * toggles go the same way: parental gate, flip the setting, redraw the labels through ShowState.
 */
#include "stories/sound_switches.h"

#include "engagement/parental_gate.h"
#include "frame/audio/audio_settings.h"

void SoundSwitches::Start() {
    AudioSettings::Apply();
    ShowState();
}

void SoundSwitches::ToggleMusic() {
    const engine::Ref<SoundSwitches> self(this);
    ParentalGate::Guard([self] {
        // The state is read only once the gate is passed, and the setting is flipped even if this
        // component is gone by then; only the labels need it.
        AudioSettings::SetMusicOn(!AudioSettings::MusicOn());
        if (self) self->ShowState();
    });
}

void SoundSwitches::ToggleSounds() {
    const engine::Ref<SoundSwitches> self(this);
    ParentalGate::Guard([self] {
        AudioSettings::SetSoundsOn(!AudioSettings::SoundsOn());
        if (self) self->ShowState();
    });
}

void SoundSwitches::ShowState() {
    if (musicLabel) musicLabel->text = AudioSettings::MusicOn() ? "Music\nOn" : "Music\nOff";
    if (soundsLabel) soundsLabel->text = AudioSettings::SoundsOn() ? "Sounds\nOn" : "Sounds\nOff";
}
