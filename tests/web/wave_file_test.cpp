// The browser's sound files: every sample format the pack may hold decodes to the same stereo
// floats, and a file that is not a sound says what is wrong with it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "web/wave_file.h"

namespace web {
namespace {

// Builds small WAVE files in memory, byte by byte, and checks what the decoder makes of them. The
// Put helpers append little-endian fields and tags to a vector, and Wave uses them to lay out a
// header, a format chunk and a data chunk around the given sample bytes. One table of cases
// expects interleaved stereo floats, the other an exact error text.
void Put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// A byte at a time: GCC 12 at -O3 warns of an overflow when four are inserted into an empty vector.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAVE file of `format` (1 integer, 3 float) with the given sample bytes.
std::vector<std::uint8_t> Wave(int format, int channels, int rate, int bits,
                               const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size counts what follows it: the WAVE tag (4), the format chunk's header and body
    // (8 + 16), the data header (8) and the samples. Four sample bytes give 40.
    Put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, format);
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
    // Bytes per frame, meaning one sample for every channel: 16-bit stereo gives 2 * 16 / 8 = 4.
    Put16(out, channels * bits / 8);
    Put16(out, bits);
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<std::uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<std::uint8_t> out;
    for (float v : values) {
        std::uint32_t bits = 0;
        // Copies the float's bit pattern, where a cast would convert its value. 0.25f is
        // 0x3E800000 and goes out as 00 00 80 3E.
        std::memcpy(&bits, &v, sizeof bits);
        Put32(out, bits);
    }
    return out;
}

TEST(WaveFile, EverySampleFormatDecodesToStereoFloats) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::vector<float> samples;  // interleaved stereo
    };
    // Integer samples are scaled by half their range: bytes 00 40 are 0x4000, and 16384 / 32768 =
    // 0.5, while 00 C0 is -16384 and gives -0.5. For 8 bits, (192 - 128) / 128 = 0.5. In the last
    // case five bytes hold one 4-byte frame, and the odd byte is ignored.
    const Case cases[] = {
        {"16-bit mono goes to both sides",
         Wave(1, 1, 44100, 16, {0x00, 0x40, 0x00, 0xC0}),
         {0.5f, 0.5f, -0.5f, -0.5f}},
        {"16-bit stereo keeps its sides", Wave(1, 2, 48000, 16, {0x00, 0x40, 0x00, 0xC0}), {0.5f, -0.5f}},
        {"8-bit is unsigned around 128", Wave(1, 1, 8000, 8, {192, 64}), {0.5f, 0.5f, -0.5f, -0.5f}},
        {"32-bit integer", Wave(1, 1, 44100, 32, {0, 0, 0, 0x40}), {0.5f, 0.5f}},
        {"32-bit float", Wave(3, 2, 48000, 32, FloatBytes({0.25f, -1.0f})), {0.25f, -1.0f}},
        {"a trailing partial frame is dropped",
         Wave(1, 2, 48000, 16, {0x00, 0x40, 0x00, 0xC0, 0x01}),
         {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto clip = DecodeWave(c.file, "sound", error);
        // Stops the test here on failure, since the lines below dereference the clip. The size
        // check likewise guards the indexing in the loop.
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 2);
        ASSERT_EQ(clip->samples().size(), c.samples.size());
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_NEAR(clip->samples()[i], c.samples[i], 1e-6) << i;
    }
}

TEST(WaveFile, AFileThatIsNoSoundSaysWhy) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* error;
    };
    std::vector<std::uint8_t> noData = Wave(1, 1, 44100, 16, {});
    // With no samples the data chunk is just its 8-byte header, so this leaves the file ending
    // after the format chunk.
    noData.erase(noData.end() - 8, noData.end());  // the data chunk cut off
    const Case cases[] = {
        {"empty", {}, "not a WAVE file"},
        {"another RIFF kind",
         [] {
             auto f = Wave(1, 1, 44100, 16, {0, 0});
             // Offset 8 is the form type, after the RIFF tag and the size. Copying exactly 4 bytes
             // leaves out the literal's terminator.
             std::memcpy(f.data() + 8, "AVI ", 4);
             return f;
         }(),
         "not a WAVE file"},
        {"no samples", noData, "a WAVE file without integer or float samples"},
        {"compressed samples", Wave(2, 1, 44100, 4, {0, 0}), "a WAVE file without integer or float samples"},
        {"no channels", Wave(1, 0, 44100, 16, {0, 0}), "a WAVE file with 0 channels at 44100 Hz"},
        {"an absurd rate", Wave(1, 1, 1, 16, {0, 0}), "a WAVE file with 1 channels at 1 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(DecodeWave(c.file, "sound", error));
        // The text is compared whole, so rewording a decoder message, or changing the channel
        // count and rate it reports, means updating this table.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace web
