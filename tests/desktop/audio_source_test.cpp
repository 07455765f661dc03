/*
 * Drives AudioSource on a virtual clock and checks play state, position and loudness without
 * looking at rendered sound. The fixture loads an empty scene, builds sources with synthetic
 * clips, and advances the world in fixed steps; results are read from the source itself or from
 * the mixer's list of audible voices. Since each step is a binary fraction of a second, positions
 * can be compared with exact expected values. The rolloff tests reuse the same fixture with a
 * table of distances and gains.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Binary fractions keep the virtual clock exact.
constexpr float kStep = 1.0f / 64;
// A power of two, so the clip lengths used here give whole frame counts: 0.25 s is 256 frames.
constexpr int kRate = 1024;

// Fills the clip with a constant 0.5, because these tests depend on its length and not on its
// content. The frame count is truncated, and the buffer holds frames times channels values.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    return AudioClip::Create(name, std::vector<float>(frames * static_cast<std::size_t>(channels), 0.5f),
                             channels, kRate);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The empty scene has to be there before a test creates its first GameObject.
    AudioSourceTest() { world.LoadEmpty(); }

    // The source is returned stopped, so a test can still change pitch, volume or rolloff before
    // it calls Play.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        return source;
    }

    // Pass multiples of 1/64: 0.75 becomes 48 steps, but a remainder is cut off, and less than one
    // step would not advance the world.
    void Step(float seconds) { world.Step(static_cast<int>(seconds / kStep), kStep); }

    // Asks the world's mixer rather than one source, so one-shot voices are counted along with the
    // main clip.
    std::vector<VoiceSnapshot> Audible() { return world.world().Extension<AudioMixer>().Audible(); }

    testing_world::TestWorld world;
};

TEST_F(AudioSourceTest, ClipPlaysToItsEndAndStopsByItself) {
    auto* source = MakeSource(Tone("one second", 1));
    source->Play();
    Step(0.75f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    Step(0.25f);
    EXPECT_FALSE(source->isPlaying());
    // Reaching the end rewinds the position to 0; it does not stay at the clip's length.
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_TRUE(Audible().empty());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    auto* source = MakeSource(Tone("one second", 1), true);
    source->Play();
    Step(2.5f);
    EXPECT_TRUE(source->isPlaying());
    // 2.5 s through a one second clip is two full rounds and half of a third.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    // Clearing loop during playback lets the current round finish: the remaining 0.5 s play out
    // and the source stops.
    source->loop = false;
    Step(0.5f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowFastTheClipRuns) {
    auto* source = MakeSource(Tone("one second", 1));
    source->pitch = 2;
    source->Play();
    Step(0.25f);
    // At pitch 2 the position moves twice as fast as the clock, so 0.25 s of stepping reaches 0.5
    // and another 0.25 s reaches the end.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    Step(0.25f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeNotGameTime) {
    auto* source = MakeSource(Tone("one second", 1));
    source->Play();
    // Scale 0 freezes game time, so a position that still moves must come from unscaled time.
    Time::SetTimeScale(0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioSourceTest, NothingAdvancesWhileTheAppIsPaused) {
    auto* source = MakeSource(Tone("one second", 1));
    source->Play();
    Step(0.25f);
    world.world().Pause(true);
    // Longer than the whole clip, so if playback advanced during the pause the source would have
    // finished.
    Step(2);
    world.world().Pause(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    auto* source = MakeSource(Tone("one second", 1));
    source->Play();
    Step(0.25f);
    source->Pause();
    Step(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    // A paused source has no audible voice at all, unlike a muted one, which keeps its voice at
    // gain 0.
    EXPECT_TRUE(Audible().empty());
    source->UnPause();
    Step(0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
}

TEST_F(AudioSourceTest, PlayAgainStartsOverAndTimeSetWhileStoppedIsWhereItStarts) {
    auto* source = MakeSource(Tone("one second", 1));
    source->Play();
    Step(0.5f);
    source->Play();
    // Read without a step in between, so the rewind must happen inside Play.
    EXPECT_FLOAT_EQ(source->time(), 0);
    source->Stop();
    // A position set while stopped survives the next Play: 0.75 + 0.125 gives 0.875. Had Play
    // rewound it, the result would be 0.125.
    source->SetTime(0.75f);
    source->Play();
    Step(0.125f);
    EXPECT_FLOAT_EQ(source->time(), 0.875f);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClipAndEndOnTheirOwn) {
    auto* source = MakeSource(Tone("long", 1));
    auto shot = Tone("short", 0.25f);
    source->volume = 0.5f;
    source->Play();
    // The scale multiplies the source's volume, so this shot sounds at 0.5 * 0.5 = 0.25, while the
    // one started later without a scale gets 0.5. They last 0.25 s each and end at 0.25 and 0.375
    // on the test's clock.
    source->PlayOneShot(shot, 0.5f);
    Step(0.125f);
    source->PlayOneShot(shot);
    auto voices = Audible();
    ASSERT_EQ(voices.size(), 3u);
    std::vector<float> gains;
    for (const auto& voice : voices) gains.push_back(voice.gain);
    // Sorted so that the comparison does not depend on the order in which the mixer lists its
    // voices.
    std::sort(gains.begin(), gains.end());
    EXPECT_EQ(gains, (std::vector<float>{0.25f, 0.5f, 0.5f}));
    Step(0.125f);
    EXPECT_EQ(Audible().size(), 2u);  // the first shot is over
    Step(0.125f);
    EXPECT_EQ(Audible().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotAloneKeepsTheSourcePlaying) {
    auto* source = MakeSource(Tone("short", 0.25f));
    source->Play();
    source->PlayOneShot(Tone("long", 1));
    // The source's own clip ended at 0.25 s, so isPlaying can only be true because of the
    // one-shot.
    Step(0.5f);
    EXPECT_TRUE(source->isPlaying());
    Step(0.5f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheOneShotsToo) {
    auto* source = MakeSource(Tone("long", 1));
    source->Play();
    source->PlayOneShot(Tone("shot", 1));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Audible().empty());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
    auto* source = MakeSource(Tone("one second", 1));
    source->Play();
    source->mute = true;
    Step(0.25f);
    // The voice must remain in the list with gain 0, so that playback keeps its place while
    // silent.
    ASSERT_EQ(Audible().size(), 1u);
    EXPECT_EQ(Audible()[0].gain, 0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceBecomesActive) {
    auto* object = GameObject::Create("speaker");
    // Deactivated before the components are added, so that clip and playOnAwake are set by the
    // time the object wakes. The eager source leaves playOnAwake untouched and thereby checks that
    // it is on by default.
    object->SetActive(false);
    auto* eager = object->AddComponent<AudioSource>();
    eager->clip = Tone("a", 1);
    auto* quiet = object->AddComponent<AudioSource>();
    quiet->clip = Tone("b", 1);
    quiet->playOnAwake = false;
    object->SetActive(true);
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(eager->isPlaying());
}

TEST_F(AudioSourceTest, PlayingADisabledSourceWarnsAndDoesNothing) {
    auto* source = MakeSource(Tone("one second", 1));
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(world.Logged(LogType::Warning,
                             "Cannot play the audio source on 'speaker': it is not active and enabled"));
}

// gain is the spatial factor alone, before the source's volume is applied.
struct RolloffCase {
    std::string name;
    AudioRolloffMode mode;
    float blend;
    float distance;
    float gain;
};

// Inherits the fixture for its world and helpers, and the parameter interface for the table, since
// TestWithParam would bring in a second ::testing::Test base.
class RolloffTest : public AudioSourceTest, public ::testing::WithParamInterface<RolloffCase> {};

TEST_P(RolloffTest, GainFallsWithDistanceToTheListener) {
    const RolloffCase& c = GetParam();
    auto* listener = GameObject::Create("camera")->AddComponent<AudioListener>();
    // Listener and source share x = 3, which makes their distance exactly c.distance. Measuring
    // from the origin instead would give 5 for a distance of 4 and fail.
    listener->transform()->SetPosition({3, 0, 0});
    auto* source = MakeSource(Tone("one second", 1));
    source->rolloffMode = c.mode;
    source->spatialBlend = c.blend;
    // With these limits linear gain is (10 - d) / (10 - 2), so 6 gives 0.5 and 8 gives 0.25.
    // Logarithmic gain is 2 / d, held at 2 / 10 = 0.2 past the maximum. spatialBlend mixes that
    // with full gain: half blended at distance 10 is 0.5 * 1 + 0.5 * 0 = 0.5.
    source->minDistance = 2;
    source->maxDistance = 10;
    source->volume = 0.5f;
    source->transform()->SetPosition({3, c.distance, 0});
    source->Play();
    EXPECT_NEAR(source->SpatialGain(), c.gain, 1e-5f);
    ASSERT_EQ(Audible().size(), 1u);
    EXPECT_NEAR(Audible()[0].gain, 0.5f * c.gain, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, RolloffTest,
    ::testing::Values(RolloffCase{"LinearInsideMinDistance", AudioRolloffMode::Linear, 1, 1, 1},
                      RolloffCase{"LinearAtMinDistance", AudioRolloffMode::Linear, 1, 2, 1},
                      RolloffCase{"LinearHalfway", AudioRolloffMode::Linear, 1, 6, 0.5f},
                      RolloffCase{"LinearQuarterLeft", AudioRolloffMode::Linear, 1, 8, 0.25f},
                      RolloffCase{"LinearAtMaxDistance", AudioRolloffMode::Linear, 1, 10, 0},
                      RolloffCase{"LinearBeyondMaxDistance", AudioRolloffMode::Linear, 1, 40, 0},
                      RolloffCase{"LinearHalfBlendedAtMaxDistance", AudioRolloffMode::Linear, 0.5f, 10, 0.5f},
                      RolloffCase{"TwoDimensionalIgnoresDistance", AudioRolloffMode::Linear, 0, 40, 1},
                      RolloffCase{"LogarithmicAtTwiceMinDistance", AudioRolloffMode::Logarithmic, 1, 4, 0.5f},
                      RolloffCase{"LogarithmicHeldBeyondMaxDistance", AudioRolloffMode::Logarithmic, 1, 40,
                                  0.2f}),
    [](const auto& param_info) { return param_info.param.name; });

TEST_F(AudioSourceTest, GainFollowsTheSourceAsItMoves) {
    GameObject::Create("camera")->AddComponent<AudioListener>();
    auto* source = MakeSource(Tone("one second", 1));
    source->rolloffMode = AudioRolloffMode::Linear;
    source->spatialBlend = 1;
    source->minDistance = 0;
    source->maxDistance = 4;
    source->Play();
    // Moved after Play, so a gain fixed at the start would still be 1. At distance 3 of 4 it must
    // drop to (4 - 3) / 4 = 0.25.
    source->transform()->SetPosition({3, 0, 0});
    Step(kStep);
    EXPECT_NEAR(Audible()[0].gain, 0.25f, 1e-5f);
}

TEST(AudioClipTest, LoadWithoutALoaderNamesTheFile) {
    testing_world::TestWorld world;
    world.ExpectLogged("no audio loader is installed");
    // The loader is set on the class and not on the world, so one installed earlier in the same
    // process would otherwise answer this call.
    AudioClip::SetLoader(nullptr);
    EXPECT_EQ(AudioClip::Load("sounds/pop.ogg"), nullptr);
    EXPECT_TRUE(world.console().ContainsText("sounds/pop.ogg"));
}

}  // namespace
}  // namespace engine
