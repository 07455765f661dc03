// The story screen's strip of letters (where the child is, what is done, a tap to jump) and the
// level list's keys.

#include <gtest/gtest.h>

#include "platform/canvas_group.h"
#include "platform/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "stories/letter_strip.h"
#include "stories/stories_fixture.h"
#include "stories/video_manger.h"

using namespace engine;

namespace stories_testing {
namespace {

// Reads the strip as a child would see it, through the named cells in the scene. Open must have
// run before the helpers that use `strip`, and a long catalogue has to be chosen before Open.
class StoryStripTest : public StoriesTest {
protected:
    ~StoryStripTest() override {
        // The pack is shared by the suite, so the default catalogue is put back for the next test.
        // The media are already there and are not written again.
        if (longPack_) WritePack(PackRoot());
    }
    // The first entry with `clips` clips (titles A1, B1, C1, A2, ...).
    void UseLongEntry(int clips) {
        // The fixture's world already exists here, but the catalogue is read when the start-up
        // scene is built, so the swap takes effect if it comes before Open.
        longPack_ = true;
        WritePack(PackRoot(), "{\"dataList\": [" + EntryJson(0, "abc_vantu", clips, clips) + "]}");
    }
    void Open() {
        LaunchToMenu();
        OpenEntry(0);
        strip = world.Find("LetterStrip")->GetComponent<LetterStrip>();
        ASSERT_NE(strip, nullptr);
        world.Step();
    }
    GameObject* Cell(int i) { return world.Find("StripLetter-" + std::to_string(i)); }
    std::string Letter(int i) { return Cell(i)->transform()->Find("Letter")->GetComponent<Text>()->text; }
    // Compares for the exact colour; a cell part of the way to it would count as not highlighted.
    bool Highlighted(int i) { return Cell(i)->GetComponent<Image>()->color == strip->nowColor; }
    bool Done(int i) { return world.Find("StripLetter-" + std::to_string(i) + "/Done") != nullptr; }
    // Which cells stand out, and which carry the mark, as strings of 0s and 1s.
    std::string NowMarks(int count) {
        // One character for each cell from the left: "010" means that the second of three stands
        // out.
        std::string out;
        for (int i = 0; i < count; ++i) out += Highlighted(i) ? '1' : '0';
        return out;
    }
    std::string DoneMarks(int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += Done(i) ? '1' : '0';
        return out;
    }
    // The cell takes a tap at its centre: it is in the strip's view, not scrolled away.
    bool InView(int i) {
        auto* events = EventSystem::current();
        const auto centre = events->ScreenCenterOf(Cell(i));
        if (!centre) return false;
        // The topmost hit may be a child of the cell, such as its letter, so the search climbs the
        // parents. Something else lying over the centre gives false.
        for (GameObject* at = events->RaycastTop(*centre); at; at = at->parent()) {
            if (at == Cell(i)) return true;
        }
        return false;
    }
    void Key(KeyCode key) {
        // Down and up fall in separate frames, so that a frame runs with the key held and the next
        // press counts as a new one.
        InputFeed::KeyDown(key);
        world.Step();
        InputFeed::KeyUp(key);
        world.Step();
    }
    // Grows as the list scrolls down. The tests compare differences, so where the list starts does
    // not matter.
    float ListOffset() { return world.Find("LevelList/Content")->transform()->localPosition().y; }

    LetterStrip* strip = nullptr;

private:
    bool longPack_ = false;
};

TEST_F(StoryStripTest, ShowsEveryClipWithTheOnePlayingAndTheOnesGonePast) {
    Open();
    ASSERT_EQ(strip->cells().size(), 3u);
    EXPECT_EQ(Letter(0) + Letter(1) + Letter(2), "ABC");
    EXPECT_EQ(NowMarks(3), "100");
    EXPECT_EQ(DoneMarks(3), "000");
    Tap("Next");
    world.Step();
    EXPECT_EQ(NowMarks(3), "010");
    EXPECT_EQ(DoneMarks(3), "100");
    Tap("Back");
    world.Step();
    EXPECT_EQ(NowMarks(3), "100");
    EXPECT_EQ(DoneMarks(3), "100") << "going back undoes nothing";
}

TEST_F(StoryStripTest, ATapOnALetterPlaysItAndTheArrowsFollow) {
    Open();
    Tap("StripLetter-2");
    world.Step();
    auto* player = VideoManger::instance.get();
    EXPECT_EQ(player->NowPlay, 2);
    EXPECT_EQ(world.Find("LetterText")->GetComponent<Text>()->text, "Letter C");
    // Clip 2 is the last of three, so there is nothing to go on to, though there is a way back.
    EXPECT_FALSE(world.Find("Next")->GetComponent<Button>()->interactable);
    EXPECT_TRUE(world.Find("Back")->GetComponent<Button>()->interactable);
    EXPECT_EQ(NowMarks(3), "001");
    EXPECT_EQ(DoneMarks(3), "000") << "a jump is not progress";
}

TEST_F(StoryStripTest, TheLetterPlayingStaysInViewOfALongStrip) {
    UseLongEntry(26);
    Open();
    EXPECT_TRUE(InView(0));
    EXPECT_FALSE(InView(25)) << "the strip is longer than the screen";
    // Starts the clip through the player and not with Tap, which scrolls its target into view
    // first and would hide whether the strip follows by itself.
    VideoManger::instance->PlayVideoLevel(25);
    world.Step(2);
    EXPECT_TRUE(InView(25));
    // The first cell must have left the view, which shows that the strip moved and does not simply
    // fit on the screen.
    EXPECT_FALSE(InView(0));
    VideoManger::instance->PlayVideoLevel(12);
    world.Step(2);
    EXPECT_TRUE(InView(11) && InView(12) && InView(13)) << "in the middle, its neighbours too";
}

TEST_F(StoryStripTest, ArrowKeysScrollTheListByARowAndPageKeysByWhatItShows) {
    UseLongEntry(26);
    Open();
    WaitForClipEnd();
    Tap("ShowListLevelPopup");
    world.Step(2);
    const float top = ListOffset();
    // Remembered because the strip is a scrolling view too, and the keys must not reach it.
    const float stripAt = world.Find("StripLetters")->transform()->localPosition().x;
    Key(KeyCode::DownArrow);
    EXPECT_NEAR(ListOffset() - top, 150, 0.5f) << "one row of 130 and its gap of 20";
    Key(KeyCode::UpArrow);
    EXPECT_NEAR(ListOffset(), top, 0.5f);
    Key(KeyCode::UpArrow);
    EXPECT_NEAR(ListOffset(), top, 0.5f) << "not past the top";
    Key(KeyCode::PageDown);
    // Two rows with their gaps take 300, so a page has to cover more than that and still less than
    // the visible height.
    const float page = ListOffset() - top;
    EXPECT_GT(page, 300) << "more than two rows";
    EXPECT_LT(page, 545) << "less than the list shows, so a row stays in sight";
    for (int i = 0; i < 10; ++i) Key(KeyCode::PageDown);
    EXPECT_FLOAT_EQ(world.Find("StripLetters")->transform()->localPosition().x, stripAt)
        << "the keys move the list, not the strip";
    // Ten more pages should have reached the end; the DownArrow below confirms it by moving
    // nothing.
    const float bottom = ListOffset();
    EXPECT_GT(bottom - top, page);
    Key(KeyCode::DownArrow);
    EXPECT_NEAR(ListOffset(), bottom, 0.5f) << "not past the end";
    Key(KeyCode::PageUp);
    // A page up from the end must be as long as the page down from the top, so both keys share one
    // step.
    EXPECT_NEAR(bottom - ListOffset(), page, 0.5f);
}

TEST_F(StoryStripTest, KeysLeaveTheListAloneWhileItIsClosed) {
    UseLongEntry(26);
    Open();
    WaitForClipEnd();
    Tap("ShowListLevelPopup");
    world.Step(2);
    const float top = ListOffset();
    Tap("HidePopupLevel");
    world.Step(2);
    Key(KeyCode::PageDown);
    Key(KeyCode::DownArrow);
    // Compared with the offset read while the list was open: neither key may have moved it behind
    // the closed popup.
    EXPECT_NEAR(ListOffset(), top, 0.5f);
}

}  // namespace
}  // namespace stories_testing
