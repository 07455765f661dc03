/*
 * Checks that background music sinks to a quarter of its volume while a video clip plays and comes
 * back afterwards, and that the sound and music switches are stored and applied. The suite writes
 * one short clip to disk; the fixture loads it into a video player that shares an object with the
 * ducking component, next to a separate music player. Tests advance a virtual clock in steps of
 * 1/64 s and read the volume of the music's audio source, so frames decide the result, not wall
 * time.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "desktop/media/media.h"
#include "desktop/media/test_clip_writer.h"
#include "frame/audio/audio_settings.h"
#include "frame/audio/background_music.h"
#include "frame/audio/music_ducking.h"
#include "frame_test_support.h"
#include "platform/prefs.h"
#include "platform/video.h"
#include "support/test_world.h"

using namespace engine;
using namespace frame_test;
using testing_world::TestWorld;

namespace {

class MusicDuckingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktop::InstallMediaLoaders();
        // The process id in the name keeps test processes that run side by side from overwriting
        // or deleting each other's clip.
        ClipPath() = (std::filesystem::temp_directory_path() /
                      ("lexibo-ducking-" + std::to_string(::getpid()) + ".mp4"))
                         .string();
        desktop::WriteTestClip(ClipPath(), 64, 48, 1.0, 16, true);
    }
    static void TearDownTestSuite() { std::filesystem::remove(ClipPath()); }
    // The function-local static is built on first use, so the path needs no global whose
    // initialisation order would matter.
    static std::string& ClipPath() {
        static std::string path;
        return path;
    }

    MusicDuckingTest() {
        world.LoadEmpty();
        // At 30 s each, the songs outlast every test here, so no song change disturbs the volume
        // readings.
        music = MakeWith<BackgroundMusic>("Music", [&](BackgroundMusic& player) {
            auto* source = player.gameObject()->AddComponent<AudioSource>();
            source->playOnAwake = false;
            source->volume = 0.4f;
            player.AudioCompunent = source;
            player.Song = {Tone("song0", 30), Tone("song1", 30)};
        });
        auto* screen = GameObject::Create("VideoScreen");
        video = screen->AddComponent<VideoPlayer>();
        video->playOnAwake = false;
        video->clip = VideoClip::Load(ClipPath());
        ducking = screen->AddComponent<MusicDucking>();
        ducking->videoPlayer = video;
        world.Step(1, kStep);
    }
    float Volume() const { return music->AudioCompunent->volume; }
    // The cast drops a partial frame, so pass multiples of 1/64: 0.0625 s gives 4 frames and 0.5 s
    // gives 32.
    void Step(float seconds) { world.Step(static_cast<int>(seconds / kStep), kStep); }

    TestWorld world;
    BackgroundMusic* music = nullptr;
    VideoPlayer* video = nullptr;
    MusicDucking* ducking = nullptr;
};

TEST_F(MusicDuckingTest, TheMusicFadesTwelveDecibelsDownUnderAClipAndBackAfterIt) {
    EXPECT_FLOAT_EQ(Volume(), 0.4f);
    video->Play();
    Step(0.0625f);
    EXPECT_LT(Volume(), 0.4f);  // a fade, not a jump
    EXPECT_GT(Volume(), 0.1f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Volume(), 0.1f);  // -12 dB: a quarter of the amplitude
    Step(0.5f);                       // the one-second clip has ended
    EXPECT_FALSE(video->isPlaying());
    // Only 1.0625 s have passed since Play(), so the return fade has just begun and the volume
    // need only have left its floor.
    EXPECT_GT(Volume(), 0.1f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Volume(), 0.4f);
}

TEST_F(MusicDuckingTest, LeavingTheStoryGivesTheMusicItsVolumeBack) {
    video->Play();
    Step(0.5f);
    ASSERT_FLOAT_EQ(Volume(), 0.1f);
    Destroy(ducking->gameObject());
    world.Step(1, kStep);
    // One frame after the destruction the full volume is due, so there is no time for a fade back.
    EXPECT_FLOAT_EQ(Volume(), 0.4f);
}

TEST_F(MusicDuckingTest, WithSoundsOffTheClipIsSilentAndTheMusicStays) {
    AudioSettings::SetSoundsOn(false);
    // The fallback -1 differs from both stored values, so a key that was never written fails the
    // check.
    EXPECT_EQ(PlayerPrefs::GetInt("sounds_on", -1), 0);
    video->Play();
    Step(0.5f);
    EXPECT_TRUE(video->GetDirectAudioMute());
    EXPECT_FLOAT_EQ(Volume(), 0.4f);
    AudioSettings::SetSoundsOn(true);
    Step(0.5f);
    EXPECT_FALSE(video->GetDirectAudioMute());
}

TEST_F(MusicDuckingTest, TheMusicSwitchIsStoredAndMutesTheMusicOfALaterLaunchToo) {
    AudioSettings::SetMusicOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt("music_on", -1), 0);
    EXPECT_TRUE(music->AudioCompunent->mute);
    music->AudioCompunent->mute = false;  // as a new launch's player starts
    // Nothing calls SetMusicOn() in between, so Apply() alone has to bring the mute back.
    AudioSettings::Apply();
    EXPECT_TRUE(music->AudioCompunent->mute);
    AudioSettings::SetMusicOn(true);
    EXPECT_FALSE(music->AudioCompunent->mute);
    EXPECT_EQ(PlayerPrefs::GetInt("music_on", -1), 1);
}

}  // namespace
