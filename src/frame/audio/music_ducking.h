#pragma once
// Lowers the background music under a playing story clip, so its narration is heard: about
// -12 dB, faded in and out over `fadeSeconds` of real time, back to the music's own volume once
// the clip stops (and when this component goes with its scene). It also mutes the clip's own
// sound while the grown-ups' "sounds" switch is off.

#include "platform/engine.h"
#include "platform/video.h"

class MusicDucking : public engine::Component {
public:
    engine::Ref<engine::VideoPlayer> videoPlayer;
    // The music's share of its volume under a clip: 0.25 is -12 dB.
    float duckedShare = 0.25f;
    float fadeSeconds = 0.3f;

    void Update() override;
    void OnDisable() override;

    // 1 with no clip playing, `duckedShare` once fully ducked.
    float share() const { return share_; }

private:
    void SetMusicVolume();

    float share_ = 1;
    float musicVolume_ = -1;  // the music's volume before ducking, read on first use
};
