/*
 * Reads, writes and reshapes mono sound held as floats. ReadWav walks the chunks of a 16-bit PCM
 * file and averages its channels into one, and WriteWav does the reverse with a fixed mono header.
 * Resampled and Tidied work purely in memory on the same Sound type, so they can be put between
 * reading and writing. File errors go through Fail, which puts the path in front of the message.
 */
#include "tools/speech/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace speech {

namespace {

// WAV numbers are stored low byte first. Each byte is widened to unsigned before shifting, since a
// high byte shifted by 24 could overflow an int.
std::uint32_t U32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& why) {
    throw std::runtime_error(path.string() + ": " + why);
}

}  // namespace

Sound ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "cannot be read");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        Fail(path, "not a WAV file");
    int channels = 0, bits = 0;
    Sound sound;
    // Chunks start after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size.
    // Unknown ones are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = U32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees that body is within the file, so this subtraction cannot
        // wrap.
        if (size > bytes.size() - body) Fail(path, "a chunk runs past the end of the file");
        if (!std::memcmp(bytes.data() + at, "fmt ", 4) && size >= 16) {
            if (U16(bytes.data() + body) != 1) Fail(path, "not PCM");
            channels = U16(bytes.data() + body + 2);
            sound.rate = static_cast<int>(U32(bytes.data() + body + 4));
            bits = U16(bytes.data() + body + 14);
        } else if (!std::memcmp(bytes.data() + at, "data", 4)) {
            // `bits` is still 0 until a format chunk has been read, so sound data that comes first
            // is refused here.
            if (bits != 16 || channels < 1 || sound.rate <= 0)
                Fail(path, "not 16-bit PCM with a format chunk first");
            // Rounds down, so an incomplete frame at the end is dropped.
            const std::size_t frames = size / (2u * static_cast<unsigned>(channels));
            sound.samples.resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    // The cast restores the sign: bytes 00 C0 read as 49152, become -16384 and so
                    // give -0.5.
                    const auto raw =
                        static_cast<std::int16_t>(U16(bytes.data() + body + (f * channels + c) * 2));
                    sum += raw / 32768.0f;
                }
                sound.samples[f] = sum / static_cast<float>(channels);
            }
            return sound;
        }
        // RIFF pads chunks of odd length with one byte that the size leaves out: a chunk of size 5
        // takes 6 bytes.
        at = body + size + (size & 1);
    }
    Fail(path, "has no sound data");
}

void WriteWav(const std::filesystem::path& path, const Sound& sound) {
    std::ofstream out(path, std::ios::binary);
    if (!out) Fail(path, "cannot be written");
    const auto u32 = [&](std::uint32_t v) {
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
        out.write(b, 4);
    };
    const auto u16 = [&](std::uint16_t v) {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out.write(b, 2);
    };
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own field: 36 bytes of header and the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(sound.rate));
    // Bytes per second, then below it bytes per frame: one channel of two bytes.
    u32(static_cast<std::uint32_t>(sound.rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (const float s : sound.samples) {
        // Without the clamp, a sample of 1.5 would scale to about 49151 and wrap to a negative
        // value. Full scale maps to 32767 and -32767.
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    }
    if (!out) Fail(path, "cannot be written");
}

Sound Resampled(const Sound& sound, int rate) {
    // Returning early on empty sound also keeps size() - 1 below from wrapping.
    if (sound.rate == rate || sound.samples.empty()) return {rate, sound.samples};
    Sound out{rate, {}};
    const double step = static_cast<double>(sound.rate) / rate;
    // Counts the output positions from 0 up to the last input sample. Five samples going from
    // 32000 to 16000 Hz have step 2, so floor(4 / 2) + 1 = 3 positions: 0, 2 and 4.
    const auto frames = static_cast<std::size_t>(std::floor((sound.samples.size() - 1) / step)) + 1;
    out.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = i * step;
        const auto left = static_cast<std::size_t>(at);
        // A position on the last sample has no right neighbour, so it uses itself.
        const std::size_t right = std::min(left + 1, sound.samples.size() - 1);
        const auto t = static_cast<float>(at - static_cast<double>(left));
        out.samples[i] = sound.samples[left] * (1 - t) + sound.samples[right] * t;
    }
    return out;
}

Sound Tidied(Sound sound, double keep, float peak) {
    const auto louder = [](float a, float b) { return std::fabs(a) < std::fabs(b); };
    if (sound.samples.empty()) return sound;
    const float top = std::fabs(*std::max_element(sound.samples.begin(), sound.samples.end(), louder));
    // Pure silence comes back uncut, as there is no peak to measure against or divide by.
    if (top == 0) return sound;
    // Quiet is judged against the phrase's own peak: a fixed level cut the soft release of a final
    // "t" or "k" from a quietly spoken word ("Boat", "Cat").
    const float quiet = top * kQuietBelowPeak;
    const auto loud = [quiet](float s) { return std::fabs(s) > quiet; };
    const auto first = std::find_if(sound.samples.begin(), sound.samples.end(), loud);
    // Searching backwards and taking base() gives the position just past the last loud sample.
    // Both searches succeed, because the peak itself is above the quiet level.
    const auto last = std::find_if(sound.samples.rbegin(), sound.samples.rend(), loud).base();
    const auto margin = static_cast<std::ptrdiff_t>(keep * sound.rate);
    // The margin shrinks to what the sound has on that side, so neither end leaves the samples. At
    // 32000 Hz, 0.05 s is 1600 samples.
    const auto from =
        std::max(sound.samples.begin(), first - std::min(margin, first - sound.samples.begin()));
    const auto to = last + std::min(margin, sound.samples.end() - last);
    std::vector<float> kept(from, to);
    // One gain for all samples: a top of 0.25 with a peak of 0.708 multiplies each by 2.832.
    for (float& s : kept) s *= peak / top;
    sound.samples = std::move(kept);
    return sound;
}

}  // namespace speech
