/*
 * Plays a component's clip and its one-shots through mixer voices. The main voice is made on first
 * use and kept for replays, while each one-shot gets a voice of its own, so they can overlap.
 * Volume, pitch and mute reach the voices through RefreshVoices, which runs at each start and once
 * a frame from the mixer. Enabling registers the source with the mixer, and disabling stops its
 * sounds and takes it off the list.
 */
#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "platform/console.h"
#include "platform/engine/game_object.h"

namespace engine {

namespace {
AudioMixer& Mixer() { return World::Current().Extension<AudioMixer>(); }
}  // namespace

AudioSource::AudioSource() = default;

// Copies the settings but no voices, since a shared voice would let one source stop or move the
// other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      rolloffMode(other.rolloffMode),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      spatialBlend(other.spatialBlend) {}

// The mixer holds voices weakly, so dropping ours is all the clean-up it needs.
AudioSource::~AudioSource() = default;

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play the audio source on '" + name() + "': it is not active and enabled");
        return;
    }
    if (!clip) return;
    AudioMixer& mixer = Mixer();
    if (!main_) main_ = mixer.NewVoice();
    // A position set while stopped is where the clip starts; a replay starts over.
    if (main_->playing || main_->clip != clip) main_->position = 0;
    main_->clip = clip;
    mixer.Start(*main_);
    RefreshVoices();
}

// The voices stay marked as playing, so RefreshVoices keeps paused one-shots and UnPause resumes
// them where they were.
void AudioSource::Pause() {
    if (main_) main_->paused = true;
    for (auto& shot : oneShots_) shot.voice->paused = true;
}

void AudioSource::UnPause() {
    if (main_) main_->paused = false;
    for (auto& shot : oneShots_) shot.voice->paused = false;
}

void AudioSource::Stop() {
    if (main_) {
        main_->playing = false;
        main_->paused = false;
        main_->position = 0;
    }
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play a one-shot on '" + name() +
                          "': the audio source is not active and enabled");
        return;
    }
    AudioMixer& mixer = Mixer();
    auto voice = mixer.NewVoice();
    voice->clip = std::move(oneShot);
    mixer.Start(*voice);
    oneShots_.push_back({std::move(voice), std::max(0.0f, volumeScale)});
    RefreshVoices();
}

// A paused voice is not audible, so a paused source reports false.
bool AudioSource::isPlaying() const {
    if (main_ && main_->audible()) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& shot) { return shot.voice->audible(); });
}

float AudioSource::time() const {
    if (!main_ || !main_->clip) return 0;
    return static_cast<float>(main_->position / main_->clip->frequency());
}

// Storing the clip here lets the next Play see the same clip and keep the position. Times are held
// within the clip: with 1000 frames at 1000 Hz, 2 seconds gives frame 999.
void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    if (!main_) main_ = Mixer().NewVoice();
    main_->clip = clip;
    const double last = static_cast<double>(std::max<std::int64_t>(0, clip->frames() - 1));
    main_->position = std::clamp(static_cast<double>(seconds) * clip->frequency(), 0.0, last);
}

float AudioSource::SpatialGain() const {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0) return 1;
    AudioListener* listener = Mixer().listener();
    // Without a listener there is no distance to measure, so the sound keeps full gain.
    if (!listener) return 1;
    const float distance = Vector3::Distance(transform()->position(), listener->transform()->position());
    // Puts the two distances in order, as std::clamp below requires a lower bound that does not
    // exceed the upper.
    const float nearest = std::max(0.0f, minDistance);
    const float farthest = std::max(nearest, maxDistance);
    float attenuation;
    if (rolloffMode == AudioRolloffMode::Linear) {
        // With 1 and 11 as the bounds, a distance of 6 gives 0.5. Equal bounds would divide by
        // zero, so they make a hard edge instead.
        attenuation = farthest > nearest
                          ? std::clamp(1 - (distance - nearest) / (farthest - nearest), 0.0f, 1.0f)
                          : (distance <= nearest ? 1.0f : 0.0f);
    } else {
        // Inverse distance, held at its value at the far distance beyond it.
        const float clamped = std::clamp(distance, nearest, farthest);
        // With nearest at 1, a distance of 4 gives 0.25.
        attenuation = clamped > 0 ? std::min(1.0f, nearest / clamped) : 1.0f;
    }
    // A blend of 0.5 with an attenuation of 0.25 gives 0.5 + 0.125 = 0.625.
    return (1 - blend) + blend * attenuation;
}

void AudioSource::RefreshVoices() {
    std::erase_if(oneShots_, [](const OneShot& shot) { return !shot.voice->playing; });
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * SpatialGain();
    const float rate = std::max(0.0f, pitch);
    if (main_) {
        main_->gain = gain;
        main_->rate = rate;
        main_->loop = loop;
    }
    for (auto& shot : oneShots_) {
        shot.voice->gain = gain * shot.volumeScale;
        shot.voice->rate = rate;
    }
}

void AudioSource::OnEnable() {
    Mixer().AddSource(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Mixer().RemoveSource(this);
}

void AudioListener::OnEnable() { World::Current().Extension<AudioMixer>().AddListener(this); }

void AudioListener::OnDisable() { World::Current().Extension<AudioMixer>().RemoveListener(this); }

}  // namespace engine
