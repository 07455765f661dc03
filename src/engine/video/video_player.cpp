/*
 * Plays a video by keeping one playback time in seconds and deriving both the picture and the
 * sound from it. Prepare opens a decoder for the clip, makes a texture if none is set and takes a
 * mixer voice if the clip has sound; Play calls it when needed. While playing, Update moves the
 * time on, ReachEnd handles the end or the loop, ShowFrame brings the decoder up to the frame for
 * that time, and SyncSound copies time and state to the voice. Code that changes the time or the
 * playing state has to call SyncSound afterwards, or the voice keeps its old state.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/video/video_decoder.h"
#include "platform/console.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
AudioMixer& Mixer() { return World::Current().Extension<AudioMixer>(); }
}  // namespace

VideoPlayer::VideoPlayer() = default;

// Copies the settings only. Decoder, voice and playback state stay behind, so a copy prepares for
// itself; a target texture that is already set is shared by both.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      clip(other.clip),
      playOnAwake(other.playOnAwake),
      isLooping(other.isLooping),
      targetTexture(other.targetTexture),
      loopPointReached(other.loopPointReached),
      prepareCompleted(other.prepareCompleted),
      audioVolume_(other.audioVolume_),
      audioMute_(other.audioMute_) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
    if (!clip) {
        Debug::LogWarning("The video player on '" + name() + "' has no clip to prepare");
        return;
    }
    if (decoder_ && preparedClip_ == clip) return;
    // A time set before the first Prepare is where it starts; another clip starts at its start.
    if (preparedClip_ && preparedClip_ != clip) time_ = 0;
    // Everything of the old clip goes before the new one is opened, so a failed open leaves
    // decoder_ null, which Play checks.
    decoder_.reset();
    voice_.reset();
    preparedClip_.reset();
    frame_ = -1;
    // With -1, frame 0 is simply the next one to decode, so starting from the beginning needs no
    // seek.
    decoded_ = -1;
    playing_ = paused_ = ended_ = decodeFailed_ = false;

    std::string error;
    auto decoder = clip->OpenDecoder(error);
    if (!decoder) {
        Debug::LogError("Cannot prepare the video '" + clip->path() + "': " + error);
        return;
    }
    decoder_ = std::move(decoder);
    preparedClip_ = clip;
    if (!targetTexture)
        targetTexture = std::make_shared<Texture>(clip->width(), clip->height(), clip->name());
    if (auto sound = clip->sound()) {
        voice_ = Mixer().NewVoice();
        voice_->clip = std::move(sound);
        voice_->driven = true;
    }
    // Shown before the event, so that listeners find the first picture already in the texture.
    ShowFrame(TargetFrame());
    SyncSound();
    prepareCompleted.Invoke(*this);
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play the video player on '" + name() + "': it is not active and enabled");
        return;
    }
    if (!clip) {
        Debug::LogWarning("The video player on '" + name() + "' has no clip to play");
        return;
    }
    if (!decoder_ || preparedClip_ != clip) Prepare();
    if (!decoder_) return;
    // After the end Play starts over; after Pause it goes on from the time kept.
    if (ended_) {
        time_ = 0;
        ended_ = false;
    }
    playing_ = true;
    paused_ = false;
    startFrame_ = Time::frameCount();
    ShowFrame(TargetFrame());
    SyncSound();
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    SyncSound();
}

// Keeps the decoder and the picture in the texture; the next Play seeks back to frame 0 if
// decoding had gone past it.
void VideoPlayer::Stop() {
    playing_ = paused_ = ended_ = false;
    time_ = 0;
    frame_ = -1;
    SyncSound();
}

void VideoPlayer::SetTime(double seconds) {
    const double length = clip ? clip->length() : 0;
    time_ = std::clamp(seconds, 0.0, std::max(0.0, length));
    ended_ = false;
    if (!decoder_) return;
    ShowFrame(TargetFrame());
    SyncSound();
}

void VideoPlayer::SetDirectAudioVolume(float volume) {
    audioVolume_ = std::clamp(volume, 0.0f, 1.0f);
    SyncSound();
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    // Started during this frame: the first frame shows for a whole frame before time moves.
    if (!playing_ || startFrame_ == Time::frameCount()) return;
    time_ += Time::deltaTime();
    if (time_ >= preparedClip_->length()) ReachEnd();
    // A loop-point listener may have paused or stopped the player, in which case the picture is
    // left alone.
    if (playing_ || ended_) ShowFrame(TargetFrame());
    SyncSound();
}

void VideoPlayer::ReachEnd() {
    const double length = preparedClip_->length();
    if (!isLooping) {
        time_ = length;
        playing_ = false;
        // Set before the event, so a listener that calls Play starts the clip again from 0.
        ended_ = true;
        loopPointReached.Invoke(*this);
        return;
    }
    // A long frame may pass the end more than once; each pass is a loop point.
    while (playing_ && isLooping && time_ >= length) {
        // With a length of 2 s and a time of 5 s this leaves 3, then 1: two loop points. The
        // condition is read again each time because a listener may stop the player or turn looping
        // off.
        time_ -= length;
        loopPointReached.Invoke(*this);
    }
}

int VideoPlayer::TargetFrame() const {
    if (!preparedClip_) return -1;
    const int last = preparedClip_->frameCount() - 1;
    // The small addition makes a product such as 2.9999999 count as frame 3. At the very end, 2 s
    // at 30 frames a second gives 60, which is clamped to 59 in a clip of 60 frames.
    const auto at = static_cast<int>(std::floor(time_ * preparedClip_->frameRate() + 1e-6));
    return std::clamp(at, 0, last);
}

void VideoPlayer::ShowFrame(int target) {
    if (!decoder_ || decodeFailed_ || target < 0) return;
    // Decoding forward is cheaper than seeking for short gaps; seek back, or far ahead.
    const int farAhead = std::max(1, static_cast<int>(preparedClip_->frameRate()));
    if (target < decoded_ || target > decoded_ + farAhead) {
        if (!decoder_->Seek(target)) {
            decodeFailed_ = true;
            Debug::LogError("Cannot seek in the video '" + preparedClip_->path() + "': " + decoder_->error());
            return;
        }
        decoded_ = target - 1;
    }
    while (decoded_ < target) {
        // Frames passed over on the way are decoded without a target; only the wanted one is
        // written and applied.
        Texture* into = decoded_ + 1 == target ? targetTexture.get() : nullptr;
        if (!decoder_->DecodeNext(into)) {
            // Ending early without an error: the file has fewer frames than it said; the last
            // one stays up.
            if (!decoder_->error().empty()) {
                // Stops further attempts, and a log entry on each update, until Prepare opens
                // another decoder; time and sound carry on.
                decodeFailed_ = true;
                Debug::LogError("Cannot decode frame " + std::to_string(decoded_ + 1) + " of the video '" +
                                preparedClip_->path() + "': " + decoder_->error());
            }
            break;
        }
        ++decoded_;
        if (into) into->Apply();
    }
    frame_ = decoded_;
}

void VideoPlayer::SyncSound() {
    if (!voice_) return;
    const auto frames = static_cast<double>(voice_->clip->frames());
    voice_->gain = audioMute_ ? 0.0f : audioVolume_;
    voice_->loop = isLooping;
    voice_->rate = Time::timeScale();
    // The position counts sample frames: 1.5 s at 44100 Hz is 66150. Sound shorter than the
    // picture reaches its end here and falls silent while the video goes on.
    voice_->position = std::clamp(time_ * voice_->clip->frequency(), 0.0, frames);
    const bool audible = playing_ && voice_->position < frames;
    if (audible && !voice_->playing) Mixer().Start(*voice_);
    voice_->playing = audible;
    voice_->paused = false;
}

}  // namespace engine
