/*
 * Checks how VoiceMixer turns published voice snapshots into interleaved stereo samples, and how
 * AudioOutput behaves with and without a device. The mixer tests publish voices, pull blocks as a
 * device would and read positions or gains back from the samples. Between two publishes the mixer
 * advances its own positions, so much of the checking concerns when it keeps them and when it
 * follows the engine. The output tests run a whole world against a chosen SDL driver.
 */
#include "desktop/media/audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/test_world.h"

namespace desktop {
namespace {

constexpr int kRate = 48000;

// Sample i of the ramp holds i / 1e6, so a mixed value tells which position it came from.
std::shared_ptr<engine::AudioClip> Ramp(int frames, int rate = kRate) {
    // The small scale keeps even a two-second ramp below 0.1, so the values stay far from full
    // level while each position still has its own value.
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = static_cast<float>(i) * 1e-6f;
    return engine::AudioClip::Create("ramp", std::move(samples), 1, rate);
}

engine::VoiceSnapshot Voice(std::shared_ptr<engine::AudioClip> clip, double position, float gain = 1,
                            bool loop = false, std::uint64_t id = 1) {
    // Reusing the default id in a later Publish continues the same voice; voices that sound
    // together need different ids.
    return {id, std::move(clip), position, 1, gain, loop};
}

std::vector<float> Mix(VoiceMixer& mixer, int frames) {
    // Two floats per frame, left then right: frame n is at out[2 * n] and out[2 * n + 1].
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

// The ramp position a mixed left sample came from.
double PositionOf(float sample) { return sample / 1e-6; }

TEST(VoiceMixerTest, MixesVoicesWithTheirGainsIntoBothChannels) {
    VoiceMixer mixer(kRate);
    auto half = engine::AudioClip::Create("half", std::vector<float>(4800, 0.5f), 1, kRate);
    auto stereo = engine::AudioClip::Create(
        "stereo", std::vector<float>{0.2f, -0.2f, 0.2f, -0.2f, 0.2f, -0.2f}, 2, kRate);
    mixer.Publish({Voice(half, 0, 0.5f, false, 1), Voice(stereo, 0, 1, true, 2)});
    const auto out = Mix(mixer, 64);
    // The mono clip gives 0.5 * 0.5 = 0.25 on both sides. The stereo clip adds 0.2 on the left and
    // -0.2 on the right, giving 0.45 and 0.05.
    EXPECT_NEAR(out[0], 0.45f, 1e-6f);
    EXPECT_NEAR(out[1], 0.05f, 1e-6f);
    // Frame 63, the last of the block. The stereo clip has three frames, so it must have looped 21
    // times to sound here.
    EXPECT_NEAR(out[126], 0.45f, 1e-6f);
    EXPECT_NEAR(out[127], 0.05f, 1e-6f);
}

TEST(VoiceMixerTest, KeepsItsOwnPositionWhenTheEngineIsSlightlyBehind) {
    VoiceMixer mixer(kRate);
    auto ramp = Ramp(kRate * 2);
    mixer.Publish({Voice(ramp, 1000)});
    Mix(mixer, 480);
    // The engine's frame landed 300 samples behind where the output already is.
    mixer.Publish({Voice(ramp, 1180)});
    const auto out = Mix(mixer, 16);
    // The output continues at 1000 + 480 = 1480. Going back to 1180 would repeat 300 samples
    // audibly.
    EXPECT_NEAR(PositionOf(out[0]), 1480, 0.5);
}

TEST(VoiceMixerTest, JumpsWhenTheEnginePositionMovedElsewhere) {
    VoiceMixer mixer(kRate);
    auto ramp = Ramp(kRate * 2);
    mixer.Publish({Voice(ramp, 1000)});
    Mix(mixer, 480);
    // Far from the output's own 1480, so this is treated as a seek and the engine's position wins.
    mixer.Publish({Voice(ramp, 60000)});
    const auto out = Mix(mixer, 16);
    EXPECT_NEAR(PositionOf(out[0]), 60000, 0.5);
}

TEST(VoiceMixerTest, LoopingVoiceNearTheWrapIsNotTakenAsMoved) {
    VoiceMixer mixer(kRate);
    auto ramp = Ramp(kRate);
    mixer.Publish({Voice(ramp, kRate - 100, 1, true)});
    Mix(mixer, 200);  // wrapped: now at 100
    // Plain subtraction puts 47950 and 100 far apart, but around the loop they differ by 150
    // samples, so the output keeps its own position.
    mixer.Publish({Voice(ramp, kRate - 50, 1, true)});
    const auto out = Mix(mixer, 16);
    EXPECT_NEAR(PositionOf(out[0]), 100, 0.5);
}

TEST(VoiceMixerTest, VoiceThatRanOutStaysQuietUntilTheEngineDropsIt) {
    VoiceMixer mixer(kRate);
    auto ramp = Ramp(1000);
    mixer.Publish({Voice(ramp, 900, 1)});
    const auto first = Mix(mixer, 200);
    // From position 900 a clip of 1000 samples has 100 left: output frame 99 is the last with
    // sound and frame 100 is silent.
    EXPECT_GT(first[2 * 99], 0);
    EXPECT_EQ(first[2 * 100], 0);
    // The engine has not seen the end yet and still lists the voice near its end.
    mixer.Publish({Voice(ramp, 950, 1)});
    const auto second = Mix(mixer, 16);
    EXPECT_EQ(second[0], 0);
}

TEST(VoiceMixerTest, ResamplesClipsOfAnotherRate) {
    VoiceMixer mixer(kRate);
    mixer.Publish({Voice(Ramp(24000, 24000), 0)});
    const auto out = Mix(mixer, 101);
    // At half the output rate each output frame moves half a clip sample: frame 100 reads position
    // 50, and frame 3 reads 1.5, a value interpolated between samples 1 and 2.
    EXPECT_NEAR(PositionOf(out[2 * 100]), 50, 1e-3);
    EXPECT_NEAR(PositionOf(out[2 * 3]), 1.5, 1e-3);
}

TEST(VoiceMixerTest, GoesQuietWhenTheEngineStopsPublishing) {
    VoiceMixer mixer(kRate);
    // Four seconds and looping, so the silence below cannot come from the clip running out.
    auto loud = engine::AudioClip::Create("loud", std::vector<float>(kRate * 4, 0.5f), 1, kRate);
    mixer.Publish({Voice(loud, 0, 1, true)});
    for (int i = 0; i < 16; ++i) Mix(mixer, 1024);  // a third of a second with no new frame
    EXPECT_EQ(Mix(mixer, 16)[0], 0);
    mixer.Publish({Voice(loud, 0, 1, true)});
    // A new publish brings the voice back at full level from its first sample.
    EXPECT_NEAR(Mix(mixer, 16)[0], 0.5f, 1e-6f);
}

TEST(VoiceMixerTest, GainChangesRampAcrossABlock) {
    VoiceMixer mixer(kRate);
    auto loud = engine::AudioClip::Create("loud", std::vector<float>(kRate, 1.0f), 1, kRate);
    mixer.Publish({Voice(loud, 0, 1, true)});
    Mix(mixer, 100);
    mixer.Publish({Voice(loud, 100, 0, true)});
    const auto out = Mix(mixer, 100);
    // The samples are all 1, so the output is the gain itself. It falls by 1/100 per frame: 0.99
    // after the first, 0.5 after the fiftieth and 0 at the last.
    EXPECT_NEAR(out[0], 0.99f, 1e-5f);
    EXPECT_NEAR(out[2 * 49], 0.5f, 1e-5f);
    EXPECT_NEAR(out[2 * 99], 0, 1e-5f);
}

TEST(AudioOutputTest, WithoutADeviceWarnsOnceAndRunsSilent) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_world::TestWorld world;
    world.LoadEmpty();
    // The driver name is already in the environment here, because SDL reads it when audio starts;
    // it is removed afterwards so that later tests are unaffected.
    auto& output = world.world().Extension<AudioOutput>();
    world.Step(3);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(output.isOpen());
    int warnings = 0;
    for (const auto& line : world.console().Captured()) {
        // Counts messages that begin with this text; three steps without a device must not add a
        // warning each.
        if (line.type == engine::LogType::Warning && line.message.find("No audio output") == 0) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

TEST(AudioOutputTest, MixesThePlayingSourcesOnSdlsThread) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_world::TestWorld world;
    world.LoadEmpty();
    auto& output = world.world().Extension<AudioOutput>();
    ::unsetenv("SDL_AUDIODRIVER");
    // Asserted without a step, so the device has to open while the extension is being created.
    ASSERT_TRUE(output.isOpen());
    auto* source = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Create("hum", std::vector<float>(kRate / 2, 0.25f), 1, kRate);
    source->loop = true;
    source->Play();
    // Frames published while the device thread reads them, a source stopping in between.
    for (int i = 0; i < 12; ++i) {
        world.Step();
        if (i == 6) source->Stop();
        // Real waiting time lets the device thread pull blocks between publishes. The source stops
        // in the seventh pass, leaving five more with the voice gone.
        SDL_Delay(10);
    }
    EXPECT_FALSE(world.console().ContainsText("No audio output"));
}

}  // namespace
}  // namespace desktop
