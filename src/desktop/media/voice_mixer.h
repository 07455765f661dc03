#pragma once
// The engine's audible voices mixed into interleaved stereo for an output: the main thread
// publishes the voices once a frame; the output's callback mixes them, carrying each voice's
// position forward sample by sample between publications and only jumping when the engine's
// position has moved elsewhere (a seek, a replay). No SDL here: the browser's output uses it too.

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace desktop {

// The mixing itself, apart from the device so that it can run without one.
class VoiceMixer {
public:
    explicit VoiceMixer(int outputRate);

    // Main thread.
    void Publish(std::vector<engine::VoiceSnapshot> voices);
    // Audio thread: writes `frames` interleaved stereo frames.
    void Mix(float* out, int frames);

    // A voice's position differs from the engine's by more than this before it jumps.
    static constexpr double kResyncSeconds = 0.1;
    // Without a publication for this long (the app paused or stalled) the output goes quiet.
    static constexpr double kStaleSeconds = 0.25;

private:
    struct Playing {
        engine::VoiceSnapshot voice;
        float appliedGain;
        bool finished = false;
    };
    void TakePublished();
    void MixVoice(Playing& playing, float* out, int frames) const;

    int rate_;
    std::mutex mutex_;
    std::vector<engine::VoiceSnapshot> published_;
    bool fresh_ = false;
    // Audio thread only.
    std::vector<Playing> playing_;
    std::int64_t sincePublished_ = 0;
};

}  // namespace desktop
