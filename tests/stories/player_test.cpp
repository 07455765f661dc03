/*
 * Plays through the story screen as a child would and checks what the player, its arrows, the end
 * panel, the clip list, the saved progress and the ads do. Most tests open a catalogue entry from
 * the menu, then tap controls or call the player directly where the control is hidden or locked,
 * and step the world so that the effects show. Entry 0 has three letter clips and entry 1 two word
 * clips; clips and rows count from 0. Progress is kept in PlayerPrefs under "0_level" for entry 0.
 * The test of the timed ad marks builds a small world of its own.
 */
#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "engine/ui/canvas_space.h"
#include "platform/canvas_group.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "stories/level_item.h"
#include "stories/popup_level.h"
#include "stories/stories_fixture.h"
#include "stories/time_ads.h"
#include "stories/video_manger.h"

using namespace engine;

namespace stories_testing {
namespace {

class PlayerTest : public StoriesTest {
protected:
    // Contains ASSERTs, which end only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop before they use a null player.
    void Open(int entry) {
        LaunchToMenu();
        OpenEntry(entry);
        player = VideoManger::instance.get();
        ASSERT_NE(player, nullptr);
    }
    bool Interactable(const char* arrow) { return world.Find(arrow)->GetComponent<Button>()->interactable; }
    std::string State(const char* arrow) {
        return world.Find(arrow)->GetComponent<Animator>()->currentStateName();
    }
    std::string Title() { return world.Find("LetterText")->GetComponent<Text>()->text; }
    bool PanelShown() { return world.Find("VideoPopup") != nullptr; }
    // The list can be found even while it is hidden, so its alpha tells whether it shows. The
    // panel and the marks on the rows are judged by whether they can be found at all.
    bool ListShown() { return world.Find("PopupLevel")->GetComponent<CanvasGroup>()->alpha > 0; }
    std::string Label(int row) {
        return world.Find("LevelItem-" + std::to_string(row) + "/Cover")->GetComponent<Text>()->text;
    }
    bool Done(int row) { return world.Find("LevelItem-" + std::to_string(row) + "/Done") != nullptr; }
    bool Locked(int row) { return world.Find("LevelItem-" + std::to_string(row) + "/Lock") != nullptr; }
    void OpenList() {
        Tap("ShowListLevelPopup");
        world.Step();
    }

    // Borrowed from VideoManger::instance and set by Open; null until then.
    VideoManger* player = nullptr;
};

TEST_F(PlayerTest, FirstOpeningCreatesTheProgressKeyAndForwardStepsRaiseIt) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    // The default of -1 tells a missing key from a stored 0, so this shows that opening the entry
    // wrote the key.
    EXPECT_EQ(PlayerPrefs::GetInt("0_level", -1), 0);
    EXPECT_EQ(Title(), "Letter A");
    EXPECT_FALSE(Interactable("Back"));
    Tap("Next");
    EXPECT_EQ(PlayerPrefs::GetInt("0_level"), 1);
    EXPECT_EQ(Title(), "Letter B");
    Tap("Next");
    EXPECT_EQ(PlayerPrefs::GetInt("0_level"), 2);
    EXPECT_EQ(player->NowPlay, 2);
    EXPECT_FALSE(Interactable("Next"));
    EXPECT_TRUE(Interactable("Back"));
    EXPECT_TRUE(AdsManager::instance->IsDone());
}

TEST_F(PlayerTest, NextAtTheLastClipReplaysItWithoutProgress) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    // Jumping to a clip does not count as progress, which is why the key is still 0 below although
    // the last clip has played.
    player->PlayVideoLevel(2);
    WaitForClipEnd();
    ASSERT_TRUE(PanelShown());
    // Called directly because the arrow is locked at the last clip and would take no tap.
    player->Next();
    EXPECT_EQ(player->NowPlay, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("0_level"), 0);
    EXPECT_FALSE(Interactable("Next"));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(player->videoPlayer->isPlaying());
}

TEST_F(PlayerTest, BackToTheFirstClipLocksTheBackArrowAndCountsTowardTheRating) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    Tap("Next");
    WaitForClipEnd();
    Tap("Back");
    EXPECT_EQ(player->NowPlay, 0);
    EXPECT_FALSE(Interactable("Back"));
    EXPECT_TRUE(Interactable("Next"));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(PlayerPrefs::GetInt("rate"), 1);
}

TEST_F(PlayerTest, TheEndOfAClipShowsThePanelAndTheArrowHint) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    world.StepSeconds(0.5f);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(State("Next"), "RightIdle");
    WaitForClipEnd();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(State("Next"), "Right");
    // The last clip has nothing after it, so its end must hint at the back arrow and leave the
    // other one idle.
    player->PlayVideoLevel(2);
    WaitForClipEnd();
    EXPECT_EQ(State("Back"), "ArrowAnim");
    EXPECT_EQ(State("Next"), "RightIdle");
}

TEST_F(PlayerTest, ReplaySendsTheShownTitle) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    WaitForClipEnd();
    Tap("Replay");
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.back().name, "replay");
    // The event carries the bare letter "A", while the screen shows "Letter A".
    EXPECT_EQ(analytics->events.back().parameters,
              (std::vector<std::pair<std::string, std::string>>{{"char", "A"}}));
    EXPECT_FALSE(PanelShown());
}

TEST_F(PlayerTest, WordsEntriesShowTitlesAsTheyAreAndNumberTheirRows) {
    ASSERT_NO_FATAL_FAILURE(Open(1));
    EXPECT_EQ(Title(), "A1");
    WaitForClipEnd();
    OpenList();
    EXPECT_EQ(Label(0), "1");
    EXPECT_EQ(Label(1), "2");
    EXPECT_EQ(world.Find("LevelItem-2"), nullptr);
}

TEST_F(PlayerTest, TheWordsListShowsEachWordsPictureUnderItsNumber) {
    ASSERT_NO_FATAL_FAILURE(Open(1));
    WaitForClipEnd();
    OpenList();
    // Pairs of row and expected sprite name; the label counts from 1, so row 0 shows "1".
    for (const auto& [row, picture] : {std::pair{0, "A"}, std::pair{1, "cover"}}) {
        const auto* shown = world.Find("LevelItem-" + std::to_string(row) + "/Picture");
        ASSERT_NE(shown, nullptr) << row;
        ASSERT_NE(shown->GetComponent<Image>()->sprite, nullptr);
        EXPECT_EQ(shown->GetComponent<Image>()->sprite->name(), picture);
        EXPECT_EQ(Label(row), std::to_string(row + 1));
    }
}

TEST_F(PlayerTest, TheLettersListHasNoPictures) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    WaitForClipEnd();
    OpenList();
    EXPECT_EQ(world.Find("LevelItem-0/Picture"), nullptr);
    EXPECT_EQ(Label(0), "A");
}

TEST_F(PlayerTest, TheListMarksTheClipsReachedAndRefreshesWithoutNewRows) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    WaitForClipEnd();
    OpenList();
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(player->videoPlayer->isPlaying());
    EXPECT_EQ(Label(0), "A");
    EXPECT_TRUE(Done(0));
    EXPECT_TRUE(Locked(1) && Locked(2));
    EXPECT_FALSE(Done(1));
    // Raises the saved progress behind the player's back. Opening the list again must read it and
    // mark all three rows as done.
    PlayerPrefs::SetInt("0_level", 2);
    // The list covers the button that opens it: closed first, as a child would; closing it
    // plays on, and the panel with the button comes back at the clip's end.
    Tap("HidePopupLevel");
    WaitForClipEnd();
    OpenList();
    // Still three rows after the second opening: the existing ones are updated, since adding new
    // ones would give six.
    EXPECT_EQ(FindObjectOfType<PopupLevel>()->levelItemsList.size(), 3u);
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(Done(row) && !Locked(row)) << row;
}

TEST_F(PlayerTest, PausingForTheListBringsThePanelUp) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    world.StepSeconds(0.3f);
    ASSERT_FALSE(PanelShown());
    // Called directly because the button that opens the list sits on the panel, which is away
    // while the clip plays.
    player->ShowListLevelPopup();
    world.Step(2);
    EXPECT_TRUE(PanelShown());
}

// The middle of three clips has a neighbour on both sides, so both arrows must be unlocked after
// the jump.
TEST_F(PlayerTest, PickingTheMiddleRowJumpsThereAndClosesTheList) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    WaitForClipEnd();
    OpenList();
    Tap("LevelItem-1");
    world.Step();
    EXPECT_EQ(player->NowPlay, 1);
    EXPECT_EQ(Title(), "Letter B");
    EXPECT_TRUE(Interactable("Back"));
    EXPECT_TRUE(Interactable("Next"));
    EXPECT_FALSE(ListShown());
    EXPECT_TRUE(player->videoPlayer->isPlaying());
}

TEST_F(PlayerTest, ThePickWaitsForItsInterstitialAndTheListStaysUpUntilThen) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    PlayerPrefs::SetInt("done_ads", 1);
    ASSERT_TRUE(network->CompleteInit());
    world.Step();
    ASSERT_TRUE(network->CompleteLoad(kInterstitial));
    world.StepSeconds(30);
    OpenList();
    // Opening the list showed the first interstitial; the next one needs a fresh ad and the pause.
    ASSERT_TRUE(network->Close(kInterstitial));
    world.Step(2);
    ASSERT_TRUE(ListShown());
    // Steps a second at a time until the network asks for the next ad, giving up after 70 so that
    // a missing request fails the line below and does not loop forever.
    for (int second = 0; second < 70 && !network->IsLoading(kInterstitial); ++second) world.StepSeconds(1);
    ASSERT_TRUE(network->CompleteLoad(kInterstitial));
    world.StepSeconds(30);
    Tap("LevelItem-2");
    world.Step();
    EXPECT_TRUE(network->IsShowing(kInterstitial));
    // While the ad covers the screen the pick is only pending: the old clip stays current and the
    // list stays open until the ad is closed.
    EXPECT_EQ(player->NowPlay, 0);
    EXPECT_TRUE(ListShown());
    ASSERT_TRUE(network->Close(kInterstitial));
    world.Step(2);
    EXPECT_EQ(player->NowPlay, 2);
    EXPECT_FALSE(ListShown());
}

TEST_F(PlayerTest, EnteringTheStoryPassesTheHideGateOnceAndRestartsTheClipAfterIt) {
    PlayerPrefs::SetInt("done_ads", 1);
    LaunchToMenu();
    ASSERT_TRUE(network->CompleteInit());
    world.Step();
    ASSERT_TRUE(network->CompleteLoad(kInterstitial));
    world.StepSeconds(30);
    // A list pick opens the story without the menu's gate; the list's start-up hide has one.
    Tap("VideoItem-0");
    ASSERT_TRUE(StepUntilScene("Story", 1));
    world.Step(2);
    EXPECT_TRUE(network->IsShowing(kInterstitial));
    EXPECT_EQ(network->Impressions(kInterstitial), 1);
    ASSERT_TRUE(network->Close(kInterstitial));
    world.Step(2);
    EXPECT_TRUE(VideoManger::instance->videoPlayer->isPlaying());
    // Still one impression after the ad is closed: the restarted clip must not bring up a second
    // one.
    EXPECT_EQ(network->Impressions(kInterstitial), 1);
}

TEST(TimeAdsTest, MarksAnIntervalAtOnceAndThenEveryThreeToEightMinutes) {
    testing_world::TestWorld world(
        {{"Story", [] { GameObject::Create("TimeAds")->AddComponent<TimeAds>(); }}});
    world.Load("Story");
    world.Step();
    // Holds the times at which a mark was logged, starting with the one made at launch, which the
    // next line confirms.
    std::vector<float> marks{Time::time()};
    ASSERT_EQ(world.CountLogged(LogType::Log, "Show Time Ads"), 1);
    while (Time::time() < 2000) {
        const int before = world.CountLogged(LogType::Log, "Show Time Ads");
        // Quarter-second steps place a mark to within 0.25 seconds, fine enough for gaps of
        // minutes.
        world.Step(1, 0.25f);
        if (world.CountLogged(LogType::Log, "Show Time Ads") > before) marks.push_back(Time::time());
    }
    // With gaps of at most 500 seconds, marks fall no later than 500, 1000 and 1500, which with
    // the first makes at least four within the 2000 seconds.
    ASSERT_GE(marks.size(), 4u);
    for (std::size_t i = 1; i < marks.size(); ++i) {
        EXPECT_GE(marks[i] - marks[i - 1], 180.0f);
        // Eight minutes are 480 seconds; the bound leaves 20 more, while the lower one is exactly
        // three minutes.
        EXPECT_LE(marks[i] - marks[i - 1], 500.0f);
    }
}

// While the clip plays the panel is away: the letter, the clip, the arrows and the strip stand
// as far from the top as from the banner; at the end they rise clear of the panel.
TEST_F(PlayerTest, ThePlayingScreenIsCentredAndRisesClearOfThePanelAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    world.Step();
    // Gives an object's rectangle on the screen, with y growing upwards, so yMax is its top edge.
    const auto bounds = [this](const char* name) {
        GameObject* object = world.Find(name);
        return *ScreenBounds(*RootCanvasOf(object), *object->transform()->asRect());
    };
    constexpr float kBanner = 50;
    // The gap above is measured from the screen's top at 1280, the gap below from the top of the
    // banner at 50. Equal gaps mean the group is centred in the space the banner leaves.
    const float above = 1280 - bounds("LetterText").yMax();
    const float below = bounds("LetterStrip").yMin() - kBanner;
    EXPECT_NEAR(above, below, 2);

    WaitForClipEnd();
    // Gives the group time to finish rising before its lower edge is compared with the panel's
    // upper edge.
    world.StepSeconds(0.5f);
    ASSERT_TRUE(PanelShown());
    EXPECT_GE(bounds("LetterStrip").yMin(), bounds("VideoPopup").yMax());
}

}  // namespace
}  // namespace stories_testing
