/*
 * Plays small generated clips through VideoPlayer inside a test world and checks the frame number,
 * the picture, the events and the sound. The clip carries a bright square whose left edge depends
 * on the frame, so reading one row of the target texture tells which picture was really drawn. The
 * fixture writes the clip once per suite, builds players on it and advances the game clock in
 * whole clip frames. A typical test starts a player, steps the world, then compares both the
 * reported frame and the square with the expected frame. Two parameterized suites reuse the
 * fixture for container formats and for files that must be refused.
 */
#include "platform/video.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/media/media.h"
#include "desktop/media/test_clip_writer.h"
#include "engine/audio/audio_mixer.h"
#include "media_files.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFps = 32;
// Must equal the clip length given to WriteTestClip times kFps (2.0 * 32 = 64), because the
// expected square position is computed from this total.
constexpr int kFrames = 64;  // two seconds
// Two engine frames per clip frame; binary fractions keep the clock exact.
constexpr float kStep = 1.0f / 64;

// Where the test clip's square starts in a texture, or -1 when the square's row is dark.
int SquareLeft(const Texture& texture, bool mirrored = false) {
    // The square's place is derived from the texture's own size, so the same search works on a
    // target smaller than the clip.
    const auto square = desktop::TestClipSquareOf(texture.width(), texture.height());
    const int fromTop = square.top + square.size / 2;
    // The square is measured from the top while texture rows count from the bottom, hence the
    // flip: with height 120, a centre 20 rows down is read at row 99. The mirrored form reads the
    // row where the square would be if the picture were upside down.
    const int row = mirrored ? fromTop : texture.height() - 1 - fromTop;
    for (int x = 0; x < texture.width(); ++x) {
        if (texture.GetPixel(x, row).r > 0.5f) return x;
    }
    return -1;
}

int ExpectedLeft(int frame, int width = kWidth, int height = kHeight) {
    // Asks the clip writer for the position, so the expectation and the drawn clip share one
    // formula. Pass the texture's size when it differs from the clip's.
    return desktop::TestClipSquareLeft(width, height, frame, kFrames);
}

// Holds the world, the shared clip and the loop counter. The clip directory belongs to the suite,
// while the world and the counter are new for each test.
class VideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Writing a clip once per suite spares each test the encoding. The derived suites inherit
        // this function, so each of them fills the same static pointer with a directory of its own
        // after the previous suite has cleared it.
        files = new media_test::TempDir;
        desktop::WriteTestClip(ClipPath(), kWidth, kHeight, 2.0, kFps, true);
    }
    static void TearDownTestSuite() {
        delete files;
        files = nullptr;
    }
    static std::string ClipPath() { return files->File("square.mp4"); }

    VideoPlayerTest() {
        // Loaders are installed before a test can call VideoClip::Load.
        desktop::InstallMediaLoaders();
        world.LoadEmpty();
    }

    VideoPlayer* MakePlayer(bool loop = false) {
        // The component is added before it has a clip, so playback here starts with an explicit
        // Play or Prepare. The listener captures the fixture and counts how often the end of the
        // clip is reached.
        auto* player = GameObject::Create("screen")->AddComponent<VideoPlayer>();
        player->clip = VideoClip::Load(ClipPath());
        player->isLooping = loop;
        player->loopPointReached.AddListener([this](VideoPlayer&) { ++loopPoints; });
        return player;
    }

    // Converts clip frames to engine steps: 5 clip frames are 10 steps of 1/64 s, which is 5/32 s.
    void StepFrames(int clipFrames) { world.Step(clipFrames * 2, kStep); }

    void ExpectShowing(VideoPlayer& player, int frame) {
        // The frame number must match exactly, while the square may be off by two pixels. A
        // missing texture ends this helper early, not the calling test, but still marks the test
        // as failed.
        EXPECT_EQ(player.frame(), frame);
        ASSERT_NE(player.targetTexture, nullptr);
        EXPECT_NEAR(SquareLeft(*player.targetTexture), ExpectedLeft(frame), 2)
            << "picture of frame " << frame;
    }

    static media_test::TempDir* files;
    testing_world::TestWorld world;
    int loopPoints = 0;
};

// Null outside a running suite; SetUpTestSuite fills it and TearDownTestSuite deletes the
// directory object.
media_test::TempDir* VideoPlayerTest::files = nullptr;

TEST_F(VideoPlayerTest, PrepareShowsTheFirstFrameAndSaysSo) {
    auto* player = MakePlayer();
    int prepared = 0;
    player->prepareCompleted.AddListener([&](VideoPlayer&) { ++prepared; });
    // Before preparation there is no current frame, which is reported as -1 and not as 0.
    EXPECT_EQ(player->frame(), -1);
    EXPECT_FALSE(player->isPrepared());
    player->Prepare();
    EXPECT_TRUE(player->isPrepared());
    // No world step happens between Prepare and these checks, so preparation and its event must
    // complete inside the call.
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player->targetTexture, nullptr);
    EXPECT_EQ(player->targetTexture->width(), kWidth);
    EXPECT_EQ(player->targetTexture->height(), kHeight);
    ExpectShowing(*player, 0);
    // Row 0 of a texture is the bottom: the square, near the top of the picture, is in high rows.
    EXPECT_EQ(SquareLeft(*player->targetTexture, true), -1);
}

TEST_F(VideoPlayerTest, FramesAdvanceWithTheGameClockAndArriveInThePicture) {
    auto* player = MakePlayer();
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    ExpectShowing(*player, 0);
    // Taken with frame 0 already in the texture, so a higher value later comes from the frames
    // drawn during playback.
    const std::uint64_t revision = player->targetTexture->revision();
    // Visits frames 5, 10 and so on up to 60, the last multiple of 5 below 64. That is why the
    // final time is 60 / 32 = 1.875 s.
    for (int frame = 5; frame < kFrames; frame += 5) {
        StepFrames(5);
        ExpectShowing(*player, frame);
    }
    EXPECT_GT(player->targetTexture->revision(), revision);
    EXPECT_DOUBLE_EQ(player->time(), 60.0 / kFps);
}

TEST_F(VideoPlayerTest, ScaledGameTimeScalesPlayback) {
    auto* player = MakePlayer();
    player->Play();
    Time::SetTimeScale(0.5f);
    // Twenty clip frames of unscaled time are 0.625 s; at half speed the player sees 0.3125 s,
    // which is frame 10.
    StepFrames(20);
    ExpectShowing(*player, 10);
}

TEST_F(VideoPlayerTest, EndWithoutLoopingStopsOnTheLastFrameAndFiresOnce) {
    auto* player = MakePlayer();
    player->Play();
    // After 63 frames the clock stands at 1.96875 s, inside the last frame. One more frame reaches
    // 2.0 s, and that step ends playback and fires the event.
    StepFrames(kFrames - 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(loopPoints, 0);
    StepFrames(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(loopPoints, 1);
    // Runs well past the end to show that a stopped player neither fires again nor loses its last
    // picture.
    StepFrames(40);
    EXPECT_EQ(loopPoints, 1);
    ExpectShowing(*player, kFrames - 1);
}

TEST_F(VideoPlayerTest, PlayAfterTheEndStartsOver) {
    auto* player = MakePlayer();
    player->Play();
    StepFrames(kFrames + 4);
    player->Play();
    // Checked without stepping: Play itself must bring back frame 0, and the four frames of
    // overrun must not carry over.
    ExpectShowing(*player, 0);
    StepFrames(3);
    ExpectShowing(*player, 3);
}

TEST_F(VideoPlayerTest, LoopingWrapsToTheExactFirstFramesAndFiresEachTime) {
    auto* player = MakePlayer(true);
    player->Play();
    StepFrames(kFrames);
    EXPECT_EQ(loopPoints, 1);
    ExpectShowing(*player, 0);
    // In total 64 + 135 = 199 frames have passed, which is three full loops and 7 frames. A single
    // Step call therefore crosses the end twice, and both crossings must be counted.
    StepFrames(2 * kFrames + 7);
    EXPECT_EQ(loopPoints, 3);
    EXPECT_TRUE(player->isPlaying());
    ExpectShowing(*player, 7);
}

TEST_F(VideoPlayerTest, SettingTheTimeSeeksExactlyEitherWay) {
    auto* player = MakePlayer();
    player->Prepare();
    // Key frames are a second apart, so most of these land between them.
    for (const double seconds : {1.5, 0.25, 1.0, 1.96875, 0.03125, 0.96875}) {
        // The times are whole multiples of 1/32 s, so the cast loses nothing: the frames are 48,
        // 8, 32, 63, 1 and 31. Their order mixes backward and forward seeks, and no step is needed
        // for the picture to change.
        player->SetTime(seconds);
        ExpectShowing(*player, static_cast<int>(seconds * kFps));
    }
}

TEST_F(VideoPlayerTest, TimeSetBeforePreparingIsWherePlaybackStarts) {
    auto* player = MakePlayer();
    // The time is set while nothing is prepared and has to survive until Play; 1.25 * 32 gives
    // frame 40.
    player->SetTime(1.25);
    player->Play();
    ExpectShowing(*player, 40);
    StepFrames(3);
    ExpectShowing(*player, 43);
}

TEST_F(VideoPlayerTest, StopGoesBackToTheStart) {
    auto* player = MakePlayer();
    player->Play();
    StepFrames(20);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    // Stop returns to the unprepared reading of -1, unlike Pause, which keeps the frame. The next
    // run then reaches frame 4, not 24.
    EXPECT_EQ(player->frame(), -1);
    EXPECT_EQ(player->time(), 0);
    player->Play();
    StepFrames(4);
    ExpectShowing(*player, 4);
}

TEST_F(VideoPlayerTest, PauseHoldsTheFrame) {
    auto* player = MakePlayer();
    player->Play();
    StepFrames(6);
    player->Pause();
    // Time spent paused must not be caught up later: playback goes from 6 to 8 after resuming, not
    // to 18.
    StepFrames(10);
    EXPECT_FALSE(player->isPlaying());
    ExpectShowing(*player, 6);
    player->Play();
    StepFrames(2);
    ExpectShowing(*player, 8);
}

TEST_F(VideoPlayerTest, TextureOfAnotherSizeGetsTheScaledPicture) {
    auto* player = MakePlayer();
    // A texture supplied before Play is kept and filled at its own 80 x 60 size. ExpectShowing
    // assumes the full clip size, so the position is compared directly here.
    player->targetTexture = std::make_shared<Texture>(kWidth / 2, kHeight / 2);
    player->Play();
    StepFrames(40);
    EXPECT_NEAR(SquareLeft(*player->targetTexture), ExpectedLeft(40, kWidth / 2, kHeight / 2), 2);
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    auto* object = GameObject::Create("screen");
    // The object stays inactive until the clip is assigned, so activation is what starts playback
    // and the clip is already there when it does.
    object->SetActive(false);
    auto* player = object->AddComponent<VideoPlayer>();
    player->clip = VideoClip::Load(ClipPath());
    object->SetActive(true);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, TheClipsSoundPlaysInStepAndMutes) {
    auto* player = MakePlayer();
    player->Play();
    StepFrames(16);
    auto& mixer = world.world().Extension<AudioMixer>();
    auto voices = mixer.Audible();
    // Asserted first because the following lines index the list.
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NEAR(voices[0].clip->length(), 2.0f, 0.03f);
    // The voice position counts samples, so dividing by the clip's frequency gives seconds: 16
    // frames at 32 per second are 0.5 s.
    EXPECT_NEAR(voices[0].position / voices[0].clip->frequency(), 0.5, 1e-6);
    EXPECT_EQ(voices[0].gain, 1);
    player->SetDirectAudioVolume(0.5f);
    // The volume change shows without another step, whereas mute is read after one. A muted voice
    // stays listed with gain 0; pausing removes it from the list.
    EXPECT_EQ(mixer.Audible()[0].gain, 0.5f);
    player->SetDirectAudioMute(true);
    StepFrames(1);
    EXPECT_EQ(mixer.Audible()[0].gain, 0);
    player->Pause();
    EXPECT_TRUE(mixer.Audible().empty());
}

// The name becomes the test's suffix, so it has to be a valid test name; the extension selects the
// container that WriteTestClip is asked for.
struct ContainerCase {
    std::string name;
    std::string extension;
};

class VideoContainerTest : public VideoPlayerTest, public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(VideoContainerTest, ClipTellsItsSizeRateAndFrameCount) {
    const std::string path = files->File("clip" + GetParam().extension);
    desktop::WriteTestClip(path, kWidth, kHeight, 2.0, kFps, true);
    auto clip = VideoClip::Load(path);
    ASSERT_NE(clip, nullptr);
    // The clip takes its name from the file name without directory or extension.
    EXPECT_EQ(clip->name(), "clip");
    EXPECT_EQ(clip->width(), kWidth);
    EXPECT_EQ(clip->height(), kHeight);
    EXPECT_EQ(clip->frameCount(), kFrames);
    EXPECT_DOUBLE_EQ(clip->frameRate(), kFps);
    EXPECT_DOUBLE_EQ(clip->length(), 2.0);
    EXPECT_TRUE(clip->hasAudio());

    auto* player = GameObject::Create("screen")->AddComponent<VideoPlayer>();
    player->clip = clip;
    player->Play();
    StepFrames(kFrames - 1);
    // Showing the last frame proves that the container delivers the whole picture stream, not just
    // correct header values.
    ExpectShowing(*player, kFrames - 1);
}

INSTANTIATE_TEST_SUITE_P(Containers, VideoContainerTest,
                         ::testing::Values(ContainerCase{"Mp4", ".mp4"}, ContainerCase{"Matroska", ".mkv"}),
                         [](const auto& param_info) { return param_info.param.name; });

TEST_F(VideoPlayerTest, ClipWithoutSoundPlaysSilently) {
    const std::string path = files->File("silent.mp4");
    // Half a second gives 16 frames. ExpectShowing would place the square for a 64-frame clip, so
    // this test compares the frame number alone.
    desktop::WriteTestClip(path, kWidth, kHeight, 0.5, kFps, false);
    auto* player = GameObject::Create("screen")->AddComponent<VideoPlayer>();
    player->clip = VideoClip::Load(path);
    ASSERT_NE(player->clip, nullptr);
    EXPECT_FALSE(player->clip->hasAudio());
    player->Play();
    StepFrames(3);
    EXPECT_EQ(player->frame(), 3);
    EXPECT_TRUE(world.world().Extension<AudioMixer>().Audible().empty());
    EXPECT_FALSE(world.console().ContainsText("Cannot"));
}

// One unusable input: make receives the full path and writes the bad content there, or leaves the
// file absent.
struct BadFileCase {
    std::string name;
    std::string file;
    std::function<void(const std::string& path)> make;
};

class BadVideoFileTest : public VideoPlayerTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadVideoFileTest, LoadFailsWithAnErrorNamingTheFile) {
    world.ExpectLogged("Cannot open the video '");
    const std::string path = files->File(GetParam().file);
    GetParam().make(path);
    EXPECT_EQ(VideoClip::Load(path), nullptr);
    bool named = false;
    for (const auto& line : world.console().Captured()) {
        // The path is matched together with its quotes, so an error about a longer path that
        // contains this one does not count.
        if (line.type == LogType::Error && line.message.find("'" + path + "'") != std::string::npos)
            named = true;
    }
    EXPECT_TRUE(named) << "no error naming " << path;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadVideoFileTest,
    ::testing::Values(BadFileCase{"Missing", "missing.mp4", [](const std::string&) {}},
                      BadFileCase{"NotMedia", "notes.mp4",
                                  [](const std::string& path) {
                                      // The .mp4 name is kept on purpose: the contents, not the
                                      // extension, must decide that this is no video.
                                      media_test::WriteBytes(path, std::string(4096, 'x') + "not a video");
                                  }},
                      BadFileCase{"SoundOnly", "tone.wav",
                                  [](const std::string& path) {
                                      // A valid sound file still has no picture, so it must be
                                      // refused as a video.
                                      media_test::WriteWav(path, 1, 22050, 0.5, 440, 0.5);
                                  }},
                      BadFileCase{"Truncated", "cut.mp4",
                                  [](const std::string& path) {
                                      // A complete clip is written beside the target first, and
                                      // its first third becomes the file under test. The beginning
                                      // is genuine, but the data stops early.
                                      desktop::WriteTestClip(path + ".whole.mp4", kWidth, kHeight, 1.0, kFps,
                                                             true);
                                      const std::string whole = media_test::ReadBytes(path + ".whole.mp4");
                                      media_test::WriteBytes(path, whole.substr(0, whole.size() / 3));
                                  }}),
    [](const auto& param_info) { return param_info.param.name; });

TEST_F(VideoPlayerTest, PlayerWithoutAClipWarnsAndStaysStill) {
    auto* player = GameObject::Create("screen")->AddComponent<VideoPlayer>();
    player->Play();
    // Stepping after the refused Play shows that the player does not start later by itself; the
    // warning names the object so that it can be found in the scene.
    StepFrames(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), -1);
    EXPECT_TRUE(world.Logged(LogType::Warning, "The video player on 'screen' has no clip to play"));
}

}  // namespace
}  // namespace engine
