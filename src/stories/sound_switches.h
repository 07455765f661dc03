#pragma once
// The main menu's two grown-up switches, music and sounds, each behind the parental gate: the
// switch turns once the gate is passed (at once when the build has no gate). Each shows its
// state in its label, and the state is kept across launches (AudioSettings).
//
// Scene: buttons "ToggleMusic" and "ToggleSounds" whose labels are `musicLabel`, `soundsLabel`.

#include "platform/engine.h"
#include "platform/ui/text.h"

class SoundSwitches : public engine::Component {
public:
    engine::Ref<engine::Text> musicLabel;
    engine::Ref<engine::Text> soundsLabel;

    void Start() override;
    void ToggleMusic();
    void ToggleSounds();
    void ShowState();
};
