/*
 * Decodes a WAVE file held in memory into a stereo clip of float samples. DecodeWave walks the
 * file's chunks to find the format and the sample data, checks both, then converts frame by frame
 * through Sample. Failures set `error` and return null.
 */
#include "web/wave_file.h"

#include <cstring>

namespace web {

namespace {
// WAVE numbers are little-endian; putting them together byte by byte also works at unaligned
// addresses.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

float Sample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float value = 0;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // about 0.99.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            // The signed cast makes 0x8000 into -32768, which gives -1.
            return static_cast<float>(static_cast<std::int16_t>(Read16(p))) / 32768.0f;
        default:
            return static_cast<float>(static_cast<std::int32_t>(Read32(p))) / 2147483648.0f;
    }
}
}  // namespace

std::shared_ptr<engine::AudioClip> DecodeWave(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                              std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Read32(bytes.data() + at + 4);
        const std::uint8_t* body = bytes.data() + at + 8;
        const std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            format = Read16(body);
            channels = Read16(body + 2);
            rate = static_cast<int>(Read32(body + 4));
            bits = Read16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            data = body;
            // A chunk may claim more bytes than the file has left; only those present are used.
            dataSize = std::min<std::size_t>(size, available);
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    // Format 3 is floating point and 1 is integer PCM. Other widths, such as 24 bits, are refused
    // below, so Sample's default case sees only 32-bit integers.
    const bool isFloat = format == 3 && bits == 32;
    const bool isInteger = format == 1 && (bits == 8 || bits == 16 || bits == 32);
    if (!data || (!isFloat && !isInteger)) {
        error = "a WAVE file without integer or float samples";
        return nullptr;
    }
    if (channels < 1 || channels > 8 || rate < 8000 || rate > 192000) {
        error =
            "a WAVE file with " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        return nullptr;
    }
    // Not zero after the checks above. For 16-bit stereo it is 4, so 4002 bytes give 1000 frames
    // and the last 2 bytes are dropped.
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
    const std::size_t frames = dataSize / frameBytes;
    std::vector<float> samples(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const std::uint8_t* frame = data + f * frameBytes;
        const float left = Sample(frame, bits, isFloat);
        // Mono is copied to both sides; channels after the second are ignored.
        const float right = channels > 1 ? Sample(frame + bits / 8, bits, isFloat) : left;
        samples[2 * f] = left;
        samples[2 * f + 1] = right;
    }
    return engine::AudioClip::Create(name, std::move(samples), 2, rate);
}

}  // namespace web
