#pragma once
// Video: clips on disk and the player that shows them. The player advances with the scaled game
// clock and decodes up to the current frame each update (headless runs decode too), writing the
// picture into its target texture, which an image or sprite shows. The clip's sound plays
// through the audio mixer in step with the picture.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

class AudioClip;
class Texture;
class VideoDecoder;
class VideoPlayer;

namespace detail {
struct Voice;
}

struct VideoInfo {
    int width = 0;
    int height = 0;
    int frameCount = 0;
    double frameRate = 0;
    bool hasAudio = false;
};

class VideoClip {
public:
    // Opens the file to read its size, frame count and rate; null with an error naming the file
    // when it is missing or not a video.
    static std::shared_ptr<VideoClip> Load(const std::string& path);
    // Returns null and sets `error` (without the path, which the caller adds) on failure.
    using DecoderFactory = std::unique_ptr<VideoDecoder> (*)(const std::string& path, std::string& error);
    static void SetDecoderFactory(DecoderFactory factory);

    VideoClip(std::string path, const VideoInfo& info, std::unique_ptr<VideoDecoder> opened);
    ~VideoClip();

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    int width() const { return info_.width; }
    int height() const { return info_.height; }
    int frameCount() const { return info_.frameCount; }
    double frameRate() const { return info_.frameRate; }
    double length() const { return info_.frameRate > 0 ? info_.frameCount / info_.frameRate : 0; }
    bool hasAudio() const { return info_.hasAudio; }

    // Engine use: a decoder positioned at the first frame (the one Load opened, the first time).
    std::unique_ptr<VideoDecoder> OpenDecoder(std::string& error);
    // Engine use: the sound track, null without one. It is decoded when first asked for and kept
    // only while a player holds it (a clip's track is megabytes): asked for again after that, it
    // is decoded again.
    std::shared_ptr<AudioClip> sound();

private:
    std::string path_;
    std::string name_;
    VideoInfo info_;
    std::unique_ptr<VideoDecoder> spare_;
    std::weak_ptr<AudioClip> sound_;
    bool soundFailed_ = false;
};

// Listeners of a player event; each gets the player that raised it.
class VideoEvent {
public:
    using Listener = std::function<void(VideoPlayer&)>;
    // Returns a handle for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int handle);
    void RemoveAllListeners();
    // Listeners added or removed by a listener take effect from the next call.
    void Invoke(VideoPlayer& player) const;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 0;
};

class VideoPlayer : public Component {
public:
    VideoPlayer();
    // A copy takes the settings and listeners, not the playback or the decoder.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    std::shared_ptr<VideoClip> clip;
    bool playOnAwake = true;
    bool isLooping = false;
    // Where frames go; Prepare makes one of the clip's size when empty. A texture of another
    // size gets the picture scaled to fit it.
    std::shared_ptr<Texture> targetTexture;

    // Raised each time playback reaches the end of the clip, looping or not.
    VideoEvent loopPointReached;
    // Raised when Prepare (or Play on an unprepared player) has the first frame ready.
    VideoEvent prepareCompleted;

    // Opens the clip and decodes its first frame; an error naming the file when it cannot.
    void Prepare();
    // Starts or resumes; after the end of a clip that does not loop, starts over.
    void Play();
    void Pause();
    // Stops and goes back to the start; frame reads -1 until playing again.
    void Stop();

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isPrepared() const { return decoder_ != nullptr; }
    // The frame in the target texture, -1 before the first.
    std::int64_t frame() const { return frame_; }
    // Seconds into the clip.
    double time() const { return time_; }
    void SetTime(double seconds);

    void SetDirectAudioMute(bool mute) { audioMute_ = mute; }
    bool GetDirectAudioMute() const { return audioMute_; }
    void SetDirectAudioVolume(float volume);
    float GetDirectAudioVolume() const { return audioVolume_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int TargetFrame() const;
    void ShowFrame(int target);
    void ReachEnd();
    void SyncSound();

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<VideoClip> preparedClip_;
    std::shared_ptr<detail::Voice> voice_;
    double time_ = 0;
    std::int64_t frame_ = -1;
    int decoded_ = -1;  // the last frame the decoder returned
    int startFrame_ = -1;
    float audioVolume_ = 1;
    bool audioMute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool decodeFailed_ = false;
};

}  // namespace engine
