#pragma once
// The world's playing sounds. Every playing clip is a voice; sources own theirs (the clip and
// its one-shots), and so do video players (the clip's sound track). Once a frame the mixer
// refreshes the sources' gains and advances the voices by the unscaled clock, ending clips
// that ran out. The desktop output reads the audible voices and turns them into sound.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/world.h"
#include "platform/audio.h"

namespace engine {

namespace detail {
struct Voice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // sample frames into the clip
    float rate = 1;
    float gain = 1;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    // The owner sets the position each frame (a video's sound follows the picture).
    bool driven = false;
    int startFrame = -1;  // a voice started during a frame first advances on the next one

    bool audible() const { return playing && !paused && clip; }
};
}  // namespace detail

// What the output needs of one audible voice.
struct VoiceSnapshot {
    std::uint64_t id;
    std::shared_ptr<const AudioClip> clip;
    double position;
    float rate;
    float gain;
    bool loop;
};

class AudioMixer {
public:
    explicit AudioMixer(World& world);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    std::shared_ptr<detail::Voice> NewVoice();
    // Starts `voice` from its current position.
    void Start(detail::Voice& voice);

    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    // The most recently enabled listener still active, or null.
    AudioListener* listener() const;

    std::vector<VoiceSnapshot> Audible() const;

private:
    void Advance();

    World& world_;
    std::vector<std::weak_ptr<detail::Voice>> voices_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
