#pragma once
// Plays its songs one after another in random order for the whole run, never the same song twice
// in a row. A player in a later scene gives way to the first.

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"

class BackgroundMusic : public engine::Component {
public:
    static inline engine::Ref<BackgroundMusic> instance;
    static inline int lastRandomNumber = 0;

    engine::Ref<engine::AudioSource> AudioCompunent;
    std::vector<std::shared_ptr<engine::AudioClip>> Song;

    void Awake() override;

    int generateRandomNumber(int min, int max);

private:
    void PlayRandomSong();
    engine::Routine I_PlaySongs();
};
