/*
 * Writes small sound and video files into a temporary folder, decodes them and compares the
 * resulting clip with what was written. The good files go straight to DecodeAudioFile, which
 * reports problems through an error string; the unusable ones go through engine::AudioClip::Load,
 * where the failure shows up as a console line. InstallMediaLoaders has to run before Load, which
 * needs an installed loader to decode anything. The last test hands a loaded clip to an
 * AudioSource and steps the world past its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "desktop/media/media.h"
#include "desktop/media/test_clip_writer.h"
#include "media_files.h"
#include "support/test_world.h"

namespace desktop {
namespace {

// channels and rate describe the file as written, decodedRate what the clip must report. In the
// cases below 44100 and 48000 stay as they are, while 22050 and 8000 come out as 48000.
struct WavCase {
    std::string name;
    int channels;
    int rate;
    double seconds;
    int decodedRate;
};

class WavDecodeTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecodeTest, DecodesToStereoFloatOfTheRightLengthAndLoudness) {
    const WavCase& c = GetParam();
    media_test::TempDir files;
    const std::string path = files.File("tone.wav");
    media_test::WriteWav(path, c.channels, c.rate, c.seconds, 441, 0.5);
    std::string error;
    auto clip = DecodeAudioFile(path, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), c.decodedRate);
    // The length may be off by two source frames plus 2 ms: at 8000 Hz that is 0.00025 + 0.002 =
    // 0.00225 s.
    EXPECT_NEAR(clip->length(), c.seconds, 2.0 / c.rate + 0.002);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    // Both channels carry the tone, whatever the file had.
    const auto& samples = clip->samples();
    // Samples are interleaved left, right, so the index must be even to start a pair. Division
    // binds tighter than &, so the halved size has its lowest bit cleared: 10 samples give 5, then
    // 4.
    const std::size_t middle = samples.size() / 2 & ~std::size_t{1};
    EXPECT_NEAR(samples[middle], samples[middle + 1], 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavDecodeTest,
                         ::testing::Values(WavCase{"Mono44k", 1, 44100, 1.5, 44100},
                                           WavCase{"Stereo48k", 2, 48000, 0.75, 48000},
                                           WavCase{"Mono22kResampled", 1, 22050, 1.25, 48000},
                                           WavCase{"Stereo8kResampled", 2, 8000, 2.0, 48000}),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(AudioDecodeTest, SoundTrackOfAVideoDecodesToItsLength) {
    media_test::TempDir files;
    const std::string path = files.File("clip.mp4");
    WriteTestClip(path, 64, 48, 1.5, 24, true);
    std::string error;
    auto clip = DecodeAudioFile(path, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->frequency(), 48000);
    // The tolerance is 1200 frames at 48000 Hz, wider than the one for WAV files.
    EXPECT_NEAR(clip->length(), 1.5, 0.025);
}

// make prepares the file at the path it is given, before the load. The Missing case does nothing
// there, so the path leads to no file.
struct BadSoundCase {
    std::string name;
    std::string file;
    std::function<void(const std::string&)> make;
};

class BadSoundFileTest : public ::testing::TestWithParam<BadSoundCase> {};

TEST_P(BadSoundFileTest, LoadFailsWithAnErrorNamingTheFile) {
    testing_world::TestWorld world;
    world.ExpectLogged("Cannot load the sound '");
    InstallMediaLoaders();
    media_test::TempDir files;
    const std::string path = files.File(GetParam().file);
    GetParam().make(path);
    EXPECT_EQ(engine::AudioClip::Load(path), nullptr);
    const auto lines = world.console().Captured();
    // One failed load must log one line. The assertion also ends the test before lines[0] could be
    // read from an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, engine::LogType::Error);
    EXPECT_NE(lines[0].message.find("'" + path + "'"), std::string::npos) << lines[0].message;
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundFileTest,
                         ::testing::Values(BadSoundCase{"Missing", "missing.ogg", [](const std::string&) {}},
                                           BadSoundCase{"NotMedia", "pop.ogg",
                                                        [](const std::string& path) {
                                                            // The name promises sound but the bytes are plain
                                                            // text, so the extension alone must not get the file
                                                            // accepted.
                                                            media_test::WriteBytes(path,
                                                                                   std::string(2048, '#'));
                                                        }},
                                           BadSoundCase{"VideoWithoutSound", "quiet.mp4",
                                                        [](const std::string& path) {
                                                            // The last argument leaves the sound track out, so
                                                            // the load has to fail on a file that is otherwise a
                                                            // video.
                                                            WriteTestClip(path, 32, 32, 0.25, 8, false);
                                                        }}),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(AudioDecodeTest, LoadedClipPlaysThroughASource) {
    testing_world::TestWorld world;
    InstallMediaLoaders();
    world.LoadEmpty();
    media_test::TempDir files;
    const std::string path = files.File("chime.wav");
    media_test::WriteWav(path, 1, 48000, 0.5, 880, 0.3);
    auto* source = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Load(path);
    ASSERT_NE(source->clip, nullptr);
    source->Play();
    // 16 steps of 1/64 s make 0.25 s, half of the clip. The next 17 bring the total to 33/64 =
    // 0.516 s, one step past its end at 0.5 s.
    world.Step(16, 1.0f / 64);
    EXPECT_TRUE(source->isPlaying());
    world.Step(17, 1.0f / 64);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace desktop
