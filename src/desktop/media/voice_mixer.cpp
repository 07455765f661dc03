/*
 * Keeps a private copy of the engine's voices and adds them up into stereo blocks. Publish leaves
 * a list under the mutex; the next Mix takes it, merges it into the voices already playing and
 * mixes each one. Only published_ and fresh_ cross between the threads, so the lock covers no more
 * than a move or a swap, and mixing runs without it.
 */
#include "desktop/media/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

VoiceMixer::VoiceMixer(int outputRate) : rate_(outputRate) {}

void VoiceMixer::Publish(std::vector<engine::VoiceSnapshot> voices) {
    std::lock_guard lock(mutex_);
    // A list not yet taken is replaced rather than queued, since only the newest state matters.
    published_ = std::move(voices);
    fresh_ = true;
}

void VoiceMixer::TakePublished() {
    std::vector<engine::VoiceSnapshot> voices;
    {
        std::lock_guard lock(mutex_);
        if (!fresh_) return;
        voices.swap(published_);
        fresh_ = false;
    }
    sincePublished_ = 0;
    std::vector<Playing> next;
    next.reserve(voices.size());
    for (auto& voice : voices) {
        // The same id with another clip counts as a new voice: it starts at the engine's position
        // and at its full gain, with no ramp.
        auto known = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) {
            return p.voice.id == voice.id && p.voice.clip == voice.clip;
        });
        if (known == playing_.end()) {
            next.push_back({voice, voice.gain});
            continue;
        }
        Playing kept = *known;
        const auto frames = static_cast<double>(voice.clip->frames());
        double drift = std::abs(kept.voice.position - voice.position);
        // In a loop the distance is taken the shorter way round: in 48000 frames, positions 47900
        // and 100 are 200 apart, not 47800.
        if (voice.loop) drift = std::min(drift, frames - drift);
        const bool moved = drift > kResyncSeconds * voice.clip->frequency();
        if (moved) {
            kept.voice.position = voice.position;
            // A jump also revives a voice that had run out, so a replay under the same id is
            // heard.
            kept.finished = false;
        }
        // Only the target changes here; appliedGain keeps the old level so that MixVoice can ramp
        // from it.
        kept.voice.gain = voice.gain;
        kept.voice.rate = voice.rate;
        kept.voice.loop = voice.loop;
        next.push_back(std::move(kept));
    }
    // Voices the engine no longer lists have stopped; ones that ran out here stay, silent, until
    // the engine notices, so that they do not start again.
    playing_ = std::move(next);
}

void VoiceMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    TakePublished();
    // Counted in output frames: at 48000 Hz, mixing stops once more than 12000 have gone out.
    // Positions stand still meanwhile.
    if (sincePublished_ > static_cast<std::int64_t>(kStaleSeconds * rate_)) return;
    sincePublished_ += frames;
    for (Playing& playing : playing_) {
        if (!playing.finished) MixVoice(playing, out, frames);
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void VoiceMixer::MixVoice(Playing& playing, float* out, int frames) const {
    engine::VoiceSnapshot& voice = playing.voice;
    const engine::AudioClip& clip = *voice.clip;
    const std::int64_t length = clip.frames();
    if (length <= 0) {
        playing.finished = true;
        return;
    }
    const int channels = clip.channels();
    const float* samples = clip.samples().data();
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output at rate 1 advances by
    // 0.5.
    const double step = static_cast<double>(clip.frequency()) / rate_ * voice.rate;
    // Gain changes ramp over the block rather than click.
    const float startGain = playing.appliedGain;
    const float gainStep = (voice.gain - startGain) / static_cast<float>(frames);
    double position = voice.position;
    for (int i = 0; i < frames; ++i) {
        if (position >= static_cast<double>(length)) {
            if (!voice.loop) {
                playing.finished = true;
                break;
            }
            // A remainder, not one subtraction, because a step may be longer than a very short
            // clip.
            position = std::fmod(position, static_cast<double>(length));
        }
        const auto at = static_cast<std::int64_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(at));
        std::int64_t after = at + 1;
        // The last frame blends into the first when looping, and otherwise with itself, so nothing
        // is read past the end.
        if (after >= length) after = voice.loop ? 0 : at;
        const float* a = samples + at * channels;
        const float* b = samples + after * channels;
        const float left = a[0] + (b[0] - a[0]) * fraction;
        const float right = channels > 1 ? a[1] + (b[1] - a[1]) * fraction : left;
        // Counting from i + 1 makes the last frame land on the new gain: from 0 to 1 over four
        // frames gives 0.25, 0.5, 0.75, 1.
        const float gain = startGain + gainStep * static_cast<float>(i + 1);
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        position += step;
    }
    voice.position = position;
    playing.appliedGain = voice.gain;
}

}  // namespace desktop
