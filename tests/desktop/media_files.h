/*
 * Gives each test its own folder and fills it with files whose bytes are fully determined by the
 * arguments. A TempDir must outlive the use of the paths its File method returns, because its
 * destructor deletes the folder.
 */
#pragma once
// Files for the media tests: a temporary folder removed afterwards, and WAV files written here
// so the decoder is checked against samples whose values and length are known.

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace media_test {

class TempDir {
public:
    TempDir() {
        // Process id and counter together keep folders apart, both between test programs running
        // at once and between several in one test.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("lexibo-media-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    // The error_code overload reports failure without throwing, which a destructor must not do.
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Only joins the path; nothing is created.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// 16-bit PCM, every channel the same sine of `hertz` at `amplitude`.
inline void WriteWav(const std::string& path, int channels, int rate, double seconds, double hertz,
                     double amplitude) {
    // Rounded to whole frames: 1.25 s at 22050 Hz is 27562.5, written as 27563.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::ofstream out(path, std::ios::binary);
    // Copies the bytes in host order, which matches the little-endian WAV format on little-endian
    // machines.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header, then
    // the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * hertz * i / rate);
        // An amplitude up to 1 stays within 16 bits; 0.5 peaks at 16384.
        const auto sample = static_cast<std::int16_t>(std::lround(value * 32767));
        for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(sample));
    }
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    // file_size throws if the file is missing.
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace media_test
