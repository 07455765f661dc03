#pragma once
// Sound: clips of decoded samples in memory, sources that play them (2D or fading with distance
// to the listener), and the listener, usually on the main camera. Playback positions advance
// with the engine's unscaled clock, so a clip ends (and isPlaying turns false) in headless runs
// too; the desktop output only turns the playing positions into sound.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

namespace detail {
struct Voice;
}

class AudioClip {
public:
    // Interleaved float samples in -1..1; frames = samples.size() / channels.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    // Decodes a sound file through the loader the binding installed; null with an error naming
    // the file when it is missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Returns null and sets `error` (without the path, which Load adds) on failure.
    using Loader = std::shared_ptr<AudioClip> (*)(const std::string& path, std::string& error);
    static void SetLoader(Loader loader);

    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    std::int64_t frames() const { return frames_; }
    float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
    std::int64_t frames_;
};

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
public:
    AudioSource();
    // A copy takes the settings, not the playback.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate; 0 holds the position
    bool loop = false;
    bool mute = false;
    // Plays the clip whenever the source becomes active and enabled.
    bool playOnAwake = true;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    float spatialBlend = 0;  // 0: 2D, 1: fully by distance to the listener

    // Plays the clip from the start (or from the time set while stopped).
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `clip` once over whatever is playing; several overlap.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    // The clip or a one-shot is playing and the source is not paused.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    // The gain distance and blend give, before volume and mute.
    float SpatialGain() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine use: the mixer refreshes gains and drops finished one-shots each frame.
    void RefreshVoices();

private:
    struct OneShot {
        std::shared_ptr<detail::Voice> voice;
        float volumeScale;
    };
    std::shared_ptr<detail::Voice> main_;
    std::vector<OneShot> oneShots_;
};

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
