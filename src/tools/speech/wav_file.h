#pragma once
// Mono sound in memory and 16-bit PCM WAV files: what the speech synthesiser writes and the clip
// maker mixes.

#include <filesystem>
#include <vector>

namespace speech {

struct Sound {
    int rate = 0;
    std::vector<float> samples;  // mono, -1..1

    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// Reads a 16-bit PCM WAV file (stereo is mixed down). Throws std::runtime_error naming the file.
Sound ReadWav(const std::filesystem::path& path);
// Writes 16-bit PCM mono. Throws std::runtime_error naming the file.
void WriteWav(const std::filesystem::path& path, const Sound& sound);

// The sound at `rate` (linear interpolation: speech has nothing above the lower rate's band).
Sound Resampled(const Sound& sound, int rate);
// Samples this far under the sound's own peak (-50 dB) count as quiet.
inline constexpr float kQuietBelowPeak = 0.00316f;
// Leading and trailing quiet cut to `keep` seconds, and the peak set to `peak` (0..1).
Sound Tidied(Sound sound, double keep, float peak);

}  // namespace speech
