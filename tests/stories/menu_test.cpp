/*
 * Drives the main menu through taps and checks what it shows, stores and opens. The stored numbers
 * "first_app" and "rate" decide the drawing lock and the rating popup, so tests set them, or the
 * settings that overrule them, before the menu is launched. Several tests then go into a story and
 * come home, because the return is what changes those numbers. The last test uses no fixture and
 * builds a small menu scene by hand.
 */
#include <gtest/gtest.h>

#include "frame/singleton/gloabal_virable.h"
#include "platform/settings.h"
#include "platform/ui/button.h"
#include "stories/lexibo_main.h"
#include "stories/stories_fixture.h"

using namespace engine;

namespace stories_testing {
namespace {

class MenuTest : public StoriesTest {
protected:
    // Both signs are needed: the button refuses taps and the lock is drawn. If either is absent,
    // or there is no button at all, the answer is false.
    bool DrawingLocked() {
        auto* drawing = world.Find("PlayDrawing");
        return drawing && !drawing->GetComponent<Button>()->interactable &&
               world.Find("DrawingLock") != nullptr;
    }
    // Story entry 0, then home.
    void VisitStoryAndReturn(bool stepBackFirst) {
        OpenEntry(0);
        if (stepBackFirst) {
            // Forward one clip and back again, so the way home starts from the same clip as
            // without the detour.
            Tap("Next");
            world.Step();
            Tap("Back");
        }
        WaitForClipEnd();
        Tap("Main");
        ASSERT_TRUE(StepUntilScene("Main", 1));
        world.Step(2);
    }
    // The rating popup covers the menu until answered: one star, then "Later".
    void AnswerTheRatingPopup() {
        Tap("Star-1");
        world.StepSeconds(1);
        Tap("CloseRateUs");
        world.StepSeconds(1);
    }
};

TEST_F(MenuTest, DrawingIsLockedOnTheFirstVisitOnlyEvenWithinOneRun) {
    LaunchToMenu();
    EXPECT_TRUE(DrawingLocked());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("first_app", -1), 0);
    EXPECT_EQ(world.Find("RateUs"), nullptr);
    VisitStoryAndReturn(false);
    EXPECT_FALSE(DrawingLocked());
}

TEST_F(MenuTest, ABuildForChildrenOpensTheColouringBookFromTheFirstVisit) {
    Settings::SetFromFile("app.colouring_open_first_visit", "true");
    LaunchToMenu();
    EXPECT_FALSE(DrawingLocked());
    EXPECT_FALSE(world.Find("DrawingLock")) << "no lock drawn over the button";
    EXPECT_EQ(PlayerPrefs::GetInt("first_app", -1), 0) << "the first visit is still counted";
}

TEST_F(MenuTest, ABuildForChildrenNeverPutsUpTheRatingPopup) {
    Settings::SetFromFile("engagement.rating_prompt", "false");
    // A stored 1 is the value that would open the popup, so only the setting can be what holds it
    // back.
    PlayerPrefs::SetInt("rate", 1);
    LaunchToMenu();
    EXPECT_EQ(world.Find("RateUs"), nullptr);
}

struct RateCase {
    std::string name;
    int stored;  // "rate" when the menu starts
    bool shown;
    int afterward;  // "rate" once the menu has started
};

class RatePromptTest : public MenuTest, public ::testing::WithParamInterface<RateCase> {};

// The menu itself moves the counter only when it shows the popup: 1 becomes 2, while 0 and 2 stay
// as they are.
TEST_P(RatePromptTest, OpensOnlyWhenTheCounterIsExactlyOne) {
    PlayerPrefs::SetInt("rate", GetParam().stored);
    LaunchToMenu();
    EXPECT_EQ(world.Find("RateUs") != nullptr, GetParam().shown);
    EXPECT_EQ(PlayerPrefs::GetInt("rate"), GetParam().afterward);
}

INSTANTIATE_TEST_SUITE_P(Counter, RatePromptTest,
                         ::testing::Values(RateCase{"Fresh", 0, false, 0}, RateCase{"OneReturn", 1, true, 2},
                                           RateCase{"AlreadyAsked", 2, false, 2}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(MenuTest, OneReturnFromAStoryOpensTheRatingPopupOnceButAStepBackFirstDoesNot) {
    LaunchToMenu();
    VisitStoryAndReturn(false);
    EXPECT_NE(world.Find("RateUs"), nullptr);
    // The return raised the counter from 0 to 1, and the menu showed the popup and made it 2. The
    // second return makes it 3, which is past the one value that opens the popup.
    EXPECT_EQ(PlayerPrefs::GetInt("rate"), 2);
    AnswerTheRatingPopup();
    VisitStoryAndReturn(false);
    EXPECT_EQ(world.Find("RateUs"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("rate"), 3);
}

TEST_F(MenuTest, AStepBackInsideTheStoryBeforeHomeSkipsThePopup) {
    LaunchToMenu();
    VisitStoryAndReturn(true);
    EXPECT_EQ(world.Find("RateUs"), nullptr);
    // With the step back the counter already stands at 2 when the menu starts. It has passed 1
    // unseen, so no popup opens.
    EXPECT_EQ(PlayerPrefs::GetInt("rate"), 2);
}

TEST_F(MenuTest, TheStoryButtonLoadsTheDefaultEntryATenthOfASecondAfterTheGate) {
    LaunchToMenu();
    Tap("PlayStory");
    // Half of the tenth of a second: the menu must still be there, and the story must follow
    // within the next 0.2 s.
    world.StepSeconds(0.05f);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    EXPECT_TRUE(StepUntilScene("Story", 0.2f));
    EXPECT_EQ(GloabalVirable::instance->indexMode, 0);
    world.Step(2);
    EXPECT_TRUE(PlayerPrefs::HasKey("0_level"));
}

TEST_F(MenuTest, TheDrawingButtonHeadsForTheAlbum) {
    // The pack has no colouring.json, so the album cannot be built and Main stays the active
    // scene. The logged attempt is the proof that the button headed there.
    world.ExpectLogged("Scene 'Album' could not be built");
    world.ExpectLogged("colouring.json: the file is missing or unreadable");
    LaunchToMenu();
    // The first visit locks the drawing button, so a return from a story is needed to open it.
    // That return also brings up the rating popup, which is answered before the tap.
    VisitStoryAndReturn(false);
    AnswerTheRatingPopup();
    Tap("PlayDrawing");
    world.StepSeconds(0.2f);
    EXPECT_TRUE(world.console().ContainsText("Album"));
    EXPECT_EQ(world.ActiveSceneName(), "Main");
}

TEST_F(MenuTest, ListsOneRowPerEntryAndAPickSendsItsModeBeforeTheSwitch) {
    LaunchToMenu();
    EXPECT_NE(world.Find("VideoItem-0"), nullptr);
    ASSERT_NE(world.Find("VideoItem-1"), nullptr);
    EXPECT_EQ(FindObjectOfType<LexiboMain>()->videoItems.size(), 2u);
    Tap("VideoItem-1");
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.back().name, "select_mode");
    EXPECT_EQ(analytics->events.back().parameters,
              (std::vector<std::pair<std::string, std::string>>{{"mode_name", "words"}}));
    // The switch comes at the end of the frame the tap's release lands in.
    EXPECT_EQ(world.ActiveSceneName(), "Story");
    EXPECT_EQ(GloabalVirable::instance->indexMode, 1);
}

TEST_F(MenuTest, RateOpensTheStorePageWithTheIdentifierEncoded) {
    LaunchToMenu();
    Tap("Rate");
    ASSERT_EQ(device->opened.size(), 1u);
    // The identifier here is test.lexibo&x=1. Its & and = are escaped, as otherwise x would be
    // read as a second parameter of the link.
    EXPECT_EQ(device->opened[0], "market://details?id=test.lexibo%26x%3D1");
    Tap("More");
    // Still one link: "More" opened nothing and the console names the setting store.more_apps_link
    // instead.
    EXPECT_EQ(device->opened.size(), 1u);
    EXPECT_TRUE(world.console().ContainsText("store.more_apps_link"));
}

// Three rows meet two entries: rows 0 and 1 take the entries in order, row 2 is left without data,
// and the logged line gives both counts.
TEST(MenuListTest, MoreAuthoredRowsThanEntriesFillWhatTheCatalogueHasAndSayWhy) {
    testing_world::TestWorld world(
        {{"Main", [] {
              auto catalogue = std::make_shared<VideoAsset>();
              for (int index : {0, 1}) {
                  catalogue->dataList.push_back(std::make_shared<VideoData>());
                  catalogue->dataList.back()->index = index;
              }
              GameObject::Create("GloabalVirable")->AddComponent<GloabalVirable>()->videoDatasList =
                  catalogue;
              auto* menu = GameObject::Create("LexiboMain")->AddComponent<LexiboMain>();
              for (int row = 0; row < 3; ++row) {
                  menu->videoItems.emplace_back(
                      GameObject::Create("VideoItem-" + std::to_string(row))->AddComponent<VideoItem>());
              }
          }}});
    world.ExpectLogged("list entries but only 2 catalogue entries");
    world.Load("Main");
    world.Step();
    auto* menu = FindObjectOfType<LexiboMain>();
    EXPECT_EQ(menu->videoItems[1]->videoData, menu->videoAsset->dataList[1]);
    EXPECT_EQ(menu->videoItems[2]->videoData, nullptr);
    EXPECT_TRUE(world.console().ContainsText("3 list entries but only 2 catalogue entries"));
}

}  // namespace
}  // namespace stories_testing
