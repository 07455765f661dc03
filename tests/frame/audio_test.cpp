/*
 * Runs the audio components inside a simulated TestWorld and checks which AudioSource plays, with
 * which clip, and what reaches the log. AudioManagerTest gives its tests a manager with a two-clip
 * table, while BackgroundMusicTest builds a player from the songs a test hands it. The tests then
 * advance the world in frames of kStep and look at the sources again, so whether a clip has ended
 * depends on how far the world was stepped. The press sound test goes through the UI instead: it
 * flips the switch in AudioSettings, taps a button and listens to the source that PressFeedback
 * uses.
 */
#include <gtest/gtest.h>

#include <set>

#include "frame/audio/audio_manager.h"
#include "frame/audio/audio_settings.h"
#include "frame/audio/background_music.h"
#include "frame/audio/press_feedback.h"
#include "frame_test_support.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "support/test_world.h"

using namespace engine;
using namespace frame_test;
using testing_world::TestWorld;

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        world.LoadEmpty();
        auto* templateObject = GameObject::CreateTemplate("EffectSource");
        auto* effect = templateObject->AddComponent<AudioSource>();
        effect->playOnAwake = false;
        // The lengths matter to the tests: half a second of stepping outlasts the 0.25 s click,
        // while the 4 s music is still running after the few frames the music tests take.
        click = Tone("click", 0.25f);
        music = Tone("music", 4);
        asset = std::make_shared<AudioAsset>();
        asset->audioDataSet = {{AudioType::Click, click}, {AudioType::BG_MUSIC, music}};
        manager = MakeWith<AudioManager>("AudioManager", [&](AudioManager& m) {
            m.audioTemplate = effect;
            m.audioAsset = asset;
            // This source sits on the manager's own object, so a search through the manager and
            // its children finds it as well as the effect sources.
            m.musicSource = m.gameObject()->AddComponent<AudioSource>();
        });
    }

    // The cast drops a partial frame, so slightly less time than asked may pass. Step(kStep) is
    // exactly one frame.
    void Step(float seconds) { world.Step(static_cast<int>(seconds / kStep), kStep); }

    TestWorld world;
    std::shared_ptr<AudioClip> click, music;
    std::shared_ptr<AudioAsset> asset;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, OverlappingEffectsTakeTwoSourcesAndFinishedOnesAreReused) {
    Step(kStep);
    manager->PlaySound(AudioType::Click);
    // soundSource points at the source of the latest PlaySound, so it has to be read before the
    // next call replaces it.
    AudioSource* first = manager->soundSource.get();
    Step(kStep);
    // The first click is still sounding one frame later, so its source cannot be taken and a
    // second one is made.
    manager->PlaySound(AudioType::Click);
    AudioSource* second = manager->soundSource.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(first->transform()->parent(), manager->transform());

    // Both clicks are over after 0.5 s. Either source may be picked for the third one, but no new
    // source may appear, which the count of three below confirms.
    Step(0.5f);
    manager->PlaySound(AudioType::Click);
    AudioSource* third = manager->soundSource.get();
    EXPECT_TRUE(third == first || third == second);
    EXPECT_TRUE(third->isPlaying());
    EXPECT_EQ(manager->GetComponentsInChildren<AudioSource>(true).size(), 3u);  // music + two effects
}

TEST(AudioManagerBeforeStartTest, PlaySoundBeforeTheServiceIsActiveOnlyLogs) {
    // The scene is given as a name and a function that builds it, so the PlaySound call inside
    // runs during Load, before the first Step.
    TestWorld world({{"Scene", [] {
                          auto* manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
                          auto* templ =
                              GameObject::CreateTemplate("EffectSource")->AddComponent<AudioSource>();
                          manager->audioTemplate = templ;
                          manager->audioAsset = std::make_shared<AudioAsset>();
                          manager->audioAsset->audioDataSet = {{AudioType::Click, Tone("click", 1)}};
                          // Asked from a creation call, before the service first became active.
                          manager->PlaySound(AudioType::Click);
                      }}});
    world.Load("Scene");
    auto* manager = world.Find("AudioManager")->GetComponent<AudioManager>();
    EXPECT_TRUE(world.Logged(LogType::Log, "PlayAudio"));
    // The early request leaves a log line and no source. isInit turns true only with the step that
    // follows, and the request is not an error.
    EXPECT_FALSE(manager->isInit);
    EXPECT_FALSE(manager->soundSource);
    world.Step();
    EXPECT_TRUE(manager->isInit);
}

TEST_F(AudioManagerTest, FirstRecordOfATypeWins) {
    asset->audioDataSet.push_back({AudioType::Click, Tone("second click", 1)});
    // InitDic runs on a copy, which leaves the manager's own table alone. The copied records still
    // share their clips, so comparing pointers with click works.
    AudioAsset table = *asset;
    table.InitDic();
    EXPECT_EQ(table.GetClip(AudioType::Click), click);
}

TEST_F(AudioManagerTest, MusicMutedBySetMusicPlaysAudiblyAgainOnTheNextPlay) {
    Step(kStep);
    manager->PlayMusic(AudioType::BG_MUSIC, 0.5f, true);
    AudioSource* source = manager->musicSource.get();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, music);
    EXPECT_TRUE(source->loop);
    // Switching music off mutes the source without stopping it, so the track keeps running
    // silently and only isMusicOn and mute change.
    manager->SetMusic(false);
    EXPECT_TRUE(source->mute);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(manager->isMusicOn);
    // A new PlayMusic lifts the mute by itself, with no SetMusic(true) in between.
    manager->PlayMusic(AudioType::BG_MUSIC, 1, false);
    EXPECT_FALSE(source->mute);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioManagerTest, MusicWithoutAClipStopsAndNamesTheType) {
    Step(kStep);
    manager->PlayMusic(AudioType::BG_MUSIC, 1, true);
    // The record stays in audioDataSet and only the lookup is emptied, so this also shows that
    // PlayMusic does not rebuild the lookup when a type is not found. The music started above
    // gives the failed request something to stop.
    asset->dicClips.clear();
    manager->PlayMusic(AudioType::BG_MUSIC, 1, true);
    EXPECT_FALSE(manager->musicSource->isPlaying());
    EXPECT_TRUE(world.Logged(LogType::Error, "Miss AudioType :BG_MUSIC"));
}

TEST_F(AudioManagerTest, EffectsWithoutAClipTableAreCaughtAndLogged) {
    world.ExpectLogged("AudioManager has no audioAsset to look up Click");
    Step(kStep);
    manager->audioAsset = nullptr;
    manager->PlaySound(AudioType::Click);
    manager->PlayOnceShot(AudioType::Click);
    // Each of the two calls must log its own line starting with "[Exception]", hence 2. The calls
    // are made bare, so an exception that escaped either of them would fail the test.
    int exceptions = 0;
    for (const auto& line : world.console().Captured()) {
        if (line.type == LogType::Error && line.message.rfind("[Exception]", 0) == 0) ++exceptions;
    }
    EXPECT_EQ(exceptions, 2);
}

TEST_F(AudioManagerTest, OneShotMakesItsOwnSourceWhenThereIsNone) {
    Step(kStep);
    manager->PlayOnceShot(AudioType::Click);
    ASSERT_TRUE(manager->soundSource);
    // PlaySound puts its sources on child objects, but a one-shot with no source to use adds one
    // to the manager's own object.
    EXPECT_EQ(manager->soundSource->gameObject(), manager->gameObject());
    EXPECT_TRUE(manager->soundSource->isPlaying());
    // Switching sound off halts the source, and switching it on makes it play again without a new
    // request. No frame passes in between, so the short click cannot run out by itself.
    manager->SetSound(false);
    EXPECT_FALSE(manager->soundSource->isPlaying());
    manager->SetSound(true);
    EXPECT_TRUE(manager->soundSource->isPlaying());
}

class BackgroundMusicTest : public ::testing::Test {
protected:
    BackgroundMusic* MakePlayer(std::vector<std::shared_ptr<AudioClip>> songs) {
        return MakeWith<BackgroundMusic>("Music", [&](BackgroundMusic& player) {
            auto* source = player.gameObject()->AddComponent<AudioSource>();
            // With playOnAwake off, whatever is heard was started by the BackgroundMusic component
            // and not by the source itself.
            source->playOnAwake = false;
            player.AudioCompunent = source;
            player.Song = songs;
        });
    }

    // The songs in the order they start, watched frame by frame for `seconds`.
    std::vector<std::string> Playlist(BackgroundMusic* player, float seconds) {
        AudioSource* source = player->AudioCompunent.get();
        // The player must already have a clip here, because it is read before the first step. A
        // player without songs cannot be passed in.
        std::vector<std::string> played{source->clip->name()};
        auto clip = source->clip;
        float position = source->time();
        for (int frame = 0; frame < static_cast<int>(seconds / kStep); ++frame) {
            world.Step(1, kStep);
            // A start shows up as a different clip or as a position that moved backwards. The
            // second check is what catches a song followed by itself: the clip stays the same, but
            // the time drops from near 0.5 s to near 0.
            if (source->clip != clip || source->time() < position) played.push_back(source->clip->name());
            clip = source->clip;
            position = source->time();
        }
        return played;
    }

    // Main brings a second BackgroundMusic of its own, which only the test about a later scene
    // loads. The other tests use an empty scene.
    TestWorld world{
        {{"Boot", [] {}}, {"Main", [] { GameObject::Create("LateMusic")->AddComponent<BackgroundMusic>(); }}},
        7};
};

TEST_F(BackgroundMusicTest, SongsNeverRepeatBackToBackAndTheFirstIsNeverSongZero) {
    world.LoadEmpty();
    auto* player = MakePlayer({Tone("song0", 0.5f), Tone("song1", 0.5f), Tone("song2", 0.5f)});
    // Twenty seconds of half-second songs give about forty starts, plenty for each of the three
    // songs to turn up and for a repeat to show.
    const auto played = Playlist(player, 20);
    EXPECT_NE(played.front(), "song0");
    std::set<std::string> distinct(played.begin(), played.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "at " << i;
}

TEST_F(BackgroundMusicTest, OneSongPlaysOverAndOver) {
    world.LoadEmpty();
    auto* player = MakePlayer({Tone("only", 0.5f)});
    // A 0.5 s song watched for 1.6 s starts at about 0, 0.5, 1.0 and 1.5 s, which makes four
    // entries with the last still playing.
    EXPECT_EQ(Playlist(player, 1.6f), (std::vector<std::string>{"only", "only", "only", "only"}));
    EXPECT_TRUE(player->AudioCompunent->isPlaying());
}

TEST_F(BackgroundMusicTest, NoSongsPlaysNothingAndLogsAnError) {
    world.ExpectLogged("has no Song to play");
    world.LoadEmpty();
    auto* player = MakePlayer({});
    world.Step(4);
    EXPECT_FALSE(player->AudioCompunent->isPlaying());
    EXPECT_TRUE(world.console().ContainsText("has no Song to play"));
}

TEST_F(BackgroundMusicTest, APlayerInALaterSceneGivesWay) {
    world.Load("Boot");
    auto* first = MakePlayer({Tone("a", 0.5f), Tone("b", 0.5f)});
    SceneManager::LoadScene("Main");
    world.Step(2);
    // The newcomer's whole object is gone, not just its component, while the first player has
    // outlived the change of scene and is still the instance.
    EXPECT_EQ(world.Find("LateMusic"), nullptr);
    EXPECT_EQ(BackgroundMusic::instance.get(), first);
    EXPECT_NE(world.Find("Music"), nullptr);
}

}  // namespace

namespace {

// The grown-ups' Sounds switch silences the press sounds too, not only the sounds the audio
// service plays: a press is heard while it is on, not while it is off, and again once it is back.
TEST(PressFeedbackTest, APressIsHeardOnlyWhileTheSoundsSwitchIsOn) {
    TestWorld world;
    world.LoadEmpty();
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* control = GameObject::CreateUI("Control", canvas->transform());
    control->transform()->asRect()->sizeDelta = {200, 200};
    control->AddComponent<Image>();
    control->AddComponent<Button>();
    auto* feedback = GameObject::Create("PressFeedback");
    auto* voice = feedback->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    // PressFeedback lives on an object of its own and is never connected to the button, yet it
    // must notice the press.
    feedback->AddComponent<PressFeedback>()->source = voice;
    world.Step();
    for (const bool on : {true, false, true}) {
        AudioSettings::SetSoundsOn(on);
        world.StepSeconds(0.5f);  // the last press's sound is over
        // The voice has to be idle before the tap, otherwise a sound left from the previous round
        // would count as this round's.
        ASSERT_FALSE(voice->isPlaying());
        world.Tap("Control");
        // A source that plays while muted counts as silent, so the switch may work either by
        // muting or by not starting the sound.
        EXPECT_EQ(voice->isPlaying() && !voice->mute, on) << (on ? "Sounds on" : "Sounds off");
    }
}

}  // namespace
