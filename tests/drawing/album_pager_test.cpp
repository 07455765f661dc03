// The album's pages, dots and pager: how the catalogue is cut, how pages turn, glide and fill.
// Contents: cutting the catalogue into pages and thumbnails; looping and gliding back; flicks and
// releases; which thumbnails are active; aspect changes; page buttons, arrow keys and dots; page
// numbers past 99 and refused page sizes; the stored page; the highlight; thumbnail ids.

#include <cmath>

#include "drawing/album_fixture.h"
#include "drawing/group.h"
#include "drawing/pointer.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace album_test {
namespace {

using namespace engine;

using AlbumPagerTest = AlbumTest;

// Gives an empty text when the pager has no label, so a comparison fails cleanly where reading
// through the null would crash.
std::string Label(const ScrollSlider& slider) {
    return slider.currentGroupText ? slider.currentGroupText->text : "";
}

float DotAlpha(const std::string& name) { return GameObject::Find(name)->GetComponent<Image>()->color.a; }

// Cuts 26 shapes at 12 a page: two full pages take 24 and the last page holds the remaining 2.
// Names and the label count from 1, while the indices of groups and dots count from 0.
TEST_F(AlbumPagerTest, TwentySixShapesMakeThreePagesOfTwelveTwelveAndTwo) {
    OpenAlbumWithDefaults();
    const ScrollSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(Names(slider->groups), (std::vector<std::string>{"Group-01", "Group-02", "Group-03"}));
    EXPECT_EQ(Names(slider->pointers), (std::vector<std::string>{"Pointer-01", "Pointer-02", "Pointer-03"}));
    std::vector<std::size_t> perPage;
    for (const auto& page : slider->groups) perPage.push_back(page->children().size());
    EXPECT_EQ(perPage, (std::vector<std::size_t>{12, 12, 2}));
    EXPECT_EQ(Label(*slider), "1/3");
    EXPECT_EQ(slider->groups[0]->GetComponent<GridLayoutGroup>()->constraint,
              GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(slider->groups[0]->GetComponent<GridLayoutGroup>()->constraintCount, 3);
    // The dot holds a link to its page, so the second dot has to lead to index 1.
    EXPECT_EQ(GameObject::Find("Pointer-02")->GetComponent<Pointer>()->group->Index, 1);
    EXPECT_TRUE(world.Logged(LogType::Log, "New shapes have been created"));

    ASSERT_EQ(ShapesTable::shapes.size(), 26u);
    // Thumbnail numbers run on across the pages and do not restart: the first thumbnail of page
    // two is Shape-13.
    for (int i = 0; i < 26; ++i) {
        const TableShape* thumbnail = ShapesTable::shapes[static_cast<std::size_t>(i)];
        EXPECT_EQ(thumbnail->ID, i + 1);
        EXPECT_EQ(thumbnail->gameObject()->name, "Shape-" + std::to_string(i + 1));
    }
}

TEST_F(AlbumPagerTest, AThumbnailShowsTheOutlineWithoutTheDrawingScreensControls) {
    OpenAlbumWithDefaults();
    Transform* content = world.Find("Shape-7")->transform()->Find("Content");
    ASSERT_NE(content, nullptr);
    // Template names count from 0 and thumbnails from 1, so Shape-7 holds the copy of Picture6.
    GameObject* copy = content->Find("Picture6") ? content->Find("Picture6")->gameObject() : nullptr;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<EventTrigger>(), nullptr);
    EXPECT_EQ(copy->GetComponent<UIEvents>(), nullptr);
    EXPECT_EQ(copy->transform()->Find("Parts"), nullptr);
    // The template's image is disabled, so the album has to switch it on in the copy or the
    // outline would not show.
    EXPECT_TRUE(copy->GetComponent<Image>()->enabled());
    // The outline is drawn after (over) the fills and strokes of the preview.
    EXPECT_EQ(copy->transform()->GetSiblingIndex(), content->childCount() - 1);
    // The expected scale follows the screen's aspect: at 1080 by 1920 it would be 0.5 * 0.5625 =
    // 0.28125.
    const float r = 0.5f * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    EXPECT_FLOAT_EQ(copy->transform()->localScale().x, r);
    // The catalogue keeps its own template with its parts.
    EXPECT_NE(Catalogue()->shapes[6]->gameTemplate->transform()->Find("Parts"), nullptr);
}

TEST_F(AlbumPagerTest, AnEmptyCatalogueBuildsNoPages) {
    UseCatalogue(0);
    OpenAlbumWithDefaults();
    EXPECT_TRUE(world.Logged(LogType::Log, "There are no Shapes found"));
    EXPECT_TRUE(world.Logged(LogType::Warning, "No groups found"));
    // Turning and releasing with no pages must leave the index at 0 and not reach into the empty
    // list.
    Slider()->NextGroup();
    Slider()->OnDragEnd();
    world.Step();
    EXPECT_EQ(Slider()->currentGroupIndex, 0);
}

// One page turn among three pages: the index it starts from, its direction and the index it should
// end on.
struct LoopCase {
    bool loop;
    int from;
    bool next;
    int expected;
};

class AlbumLoopTest : public AlbumTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AlbumLoopTest, PagesWrapOnlyWithLoopOn) {
    const LoopCase c = GetParam();
    OpenAlbumWithDefaults();
    ScrollSlider* slider = Slider();
    slider->loop = c.loop;
    // Has to come before the index changes, because it works on the dot of the current index;
    // afterwards the old dot would stay marked.
    slider->DisableCurrentPointer();
    slider->currentGroupIndex = c.from;
    slider->GoToCurrentGroup();
    Settle();
    if (c.next) {
        slider->NextGroup();
    } else {
        slider->PreviousGroup();
    }
    Settle();
    EXPECT_EQ(slider->currentGroupIndex, c.expected);
    // The index says which page the pager means and PageOnScreen says which one is really there;
    // both are checked because the glide could miss its aim.
    EXPECT_EQ(PageOnScreen(), c.expected);
    EXPECT_EQ(Label(*slider), std::to_string(c.expected + 1) + "/3");
    EXPECT_EQ(Catalogue()->lastSelectedShape, c.expected);
}

// With loop on, index 2 goes on to 0 and index 0 goes back to 2. With loop off, both ends stay
// where they are. The last two cases turn between inner pages, where loop makes no difference.
INSTANTIATE_TEST_SUITE_P(Pages, AlbumLoopTest,
                         ::testing::Values(LoopCase{true, 2, true, 0}, LoopCase{true, 0, false, 2},
                                           LoopCase{false, 2, true, 2}, LoopCase{false, 0, false, 0},
                                           LoopCase{false, 1, true, 2}, LoopCase{true, 1, false, 0}));

// Two turns lead to the last page, index 2. A push to the left then asks for a page that does not
// exist, and the pager has to glide back and not stay displaced.
TEST_F(AlbumPagerTest, WithoutLoopTheLastPageGlidesBackWhenPushedFurther) {
    OpenAlbumWithDefaults();
    ScrollSlider* slider = Slider();
    slider->loop = false;
    slider->NextGroup();
    slider->NextGroup();
    Settle();
    const Vector2 resting = slider->scrollContent->anchoredPosition();
    slider->OnDragBegin();
    slider->scrollContent->SetAnchoredPosition(resting + Vector2(-120, 0));
    // Set after the drag has begun and just before the release, since OnDragEnd judges the release
    // by this speed.
    slider->scrollRect->velocity = {-900, 0};
    slider->OnDragEnd();
    EXPECT_TRUE(slider->isLerping);
    Settle();
    EXPECT_EQ(slider->currentGroupIndex, 2);
    EXPECT_NEAR(slider->scrollContent->anchoredPosition().x, slider->groupAnchoredPosition.x, 5);
    // Looser than the check above because both rests may stop short of the aim: two positions
    // within 5 units of it can lie 10 apart.
    EXPECT_NEAR(slider->scrollContent->anchoredPosition().x, resting.x, 10);
}

struct ReleaseCase {
    float pushedPages;  // how far the content was dragged to the left, in pages
    float velocity;     // horizontal velocity at release, canvas units per second
    int expected;
};

class AlbumReleaseTest : public AlbumTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Puts the pager on page 2 of 5, moves the content by hand and releases it at a set speed. The
// default layout has one shape to a page, so five shapes give two pages on either side to move
// into.
TEST_P(AlbumReleaseTest, AFlickTurnsThePageAndASlowReleasePicksTheNearest) {
    const ReleaseCase c = GetParam();
    UseCatalogue(5);
    OpenAlbum(AlbumLayout{});
    ScrollSlider* slider = Slider();
    slider->DisableCurrentPointer();
    slider->currentGroupIndex = 2;
    slider->GoToCurrentGroup();
    Settle();
    // The distance between two page centres includes the gap between the pages, so a push of 1.0
    // lands exactly on the next page.
    const float stride =
        slider->groups[1]->transform()->position().x - slider->groups[0]->transform()->position().x;
    slider->OnDragBegin();
    EXPECT_FALSE(slider->isLerping);
    const Vector2 at = slider->scrollContent->anchoredPosition();
    // Content moving left brings later pages into view, hence the minus: a push of 0.7 from page 2
    // leaves the view at 2.7.
    slider->scrollContent->SetAnchoredPosition({at.x - c.pushedPages * stride, at.y});
    slider->scrollRect->velocity = {c.velocity, 0};
    slider->OnDragEnd();
    Settle();
    EXPECT_EQ(slider->currentGroupIndex, c.expected);
    EXPECT_EQ(PageOnScreen(), c.expected);
}

// A speed of 400 turns the page although the push of 0.05 hardly moved it, while 300 and 350 are
// too slow and leave the choice to distance. Slow releases round to the nearest page: 2 + 1.3 =
// 3.3 gives 3, 2 + 1.6 = 3.6 gives 4, 2 - 0.4 = 1.6 gives 2 and 2 - 0.6 = 1.4 gives 1.
INSTANTIATE_TEST_SUITE_P(Releases, AlbumReleaseTest,
                         ::testing::Values(ReleaseCase{0.05f, -400, 3}, ReleaseCase{-0.05f, 400, 1},
                                           ReleaseCase{0.05f, -300, 2}, ReleaseCase{0.7f, -100, 3},
                                           ReleaseCase{1.3f, 0, 3}, ReleaseCase{1.6f, -200, 4},
                                           ReleaseCase{-0.4f, 350, 2}, ReleaseCase{-0.6f, 0, 1}));

// Goes through real pointer input, where the release cases call the pager's drag methods directly.
TEST_F(AlbumPagerTest, AFlickWithTheFingerTurnsThePage) {
    UseCatalogue(5);
    OpenAlbum(AlbumLayout{});
    Settle();
    const Vector2 start(Screen::width() * 0.7f, Screen::height() * 0.55f);
    InputFeed::PressMouse(0, start);
    world.Step();
    // Moves 25 pixels a frame for four frames, so the pager sees a steady speed; the release
    // happens at the same 100 pixels and adds no jump.
    for (int frame = 1; frame <= 4; ++frame) {
        InputFeed::MoveMouse(start - Vector2(25.0f * frame, 0));
        world.Step();
    }
    InputFeed::ReleaseMouse(0, start - Vector2(100, 0));
    world.Step(2);
    Settle();
    EXPECT_EQ(Slider()->currentGroupIndex, 1);
    EXPECT_EQ(PageOnScreen(), 1);
    // The finger goes down over a page, and the drag must not also count as a tap that opens the
    // drawing screen.
    EXPECT_EQ(world.ActiveSceneName(), "Album");
}

TEST_F(AlbumPagerTest, OnlyTheCurrentPageAndItsNeighboursHoldActiveThumbnails) {
    UseCatalogue(6);
    OpenAlbum(AlbumLayout{});
    const auto populated = [this] {
        std::vector<int> active;
        for (const auto& page : Slider()->groups) active.push_back(ActiveThumbnails(page));
        return active;
    };
    // Page 0 has no page before it, so two pages are filled and not three.
    EXPECT_EQ(populated(), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    Slider()->NextGroup();
    Slider()->NextGroup();
    Slider()->NextGroup();
    // Three turns lead to index 3, which keeps 2, 3 and 4 filled. No frame has run since, so the
    // thumbnails have to switch within the turn itself and not when the glide ends.
    EXPECT_EQ(populated(), (std::vector<int>{0, 0, 1, 1, 1, 0}));
    // The pages themselves stay active; what is switched is their thumbnails.
    for (const auto& page : Slider()->groups) EXPECT_TRUE(page->activeSelf());
}

TEST_F(AlbumPagerTest, AnAspectChangeRecomputesPageAndDotSizesOnTheNextFrame) {
    OpenAlbumWithDefaults();
    ScrollSlider* slider = Slider();
    const Vector2 before = slider->groupsGridLayout->cellSize;
    const Rect view = slider->rectTransform->rect();
    EXPECT_FLOAT_EQ(before.x, view.width * slider->groupWidthRatio);
    EXPECT_FLOAT_EQ(before.y, view.height * slider->groupHeightRatio);
    EXPECT_FLOAT_EQ(slider->groupsGridLayout->spacing.x, view.width * 0.3f);
    // The dots are a strip of squares a finger can press, whatever the screen's shape.
    EXPECT_FLOAT_EQ(slider->pointersGridLayout->cellSize.x, 120);

    // A wider screen: the pager keeps its width in canvas units but loses height.
    Screen::SetSize(Screen::height(), Screen::width());
    world.Step(2);
    const Vector2 after = slider->groupsGridLayout->cellSize;
    // Compared with the bare view, without the ratios used above, so this holds as long as both
    // ratios are 1.
    EXPECT_FLOAT_EQ(after.x, slider->rectTransform->rect().width);
    EXPECT_FLOAT_EQ(after.y, slider->rectTransform->rect().height);
    EXPECT_NE(after.y, before.y);
    // Despite its name the field moves on to the camera's new aspect after a change.
    EXPECT_FLOAT_EQ(slider->initialAspectRatio, Camera::main()->aspect());
}

// Three shapes fit on one page of twelve, so there is nowhere to turn in either direction.
TEST_F(AlbumPagerTest, ASinglePageLeavesBothPageButtonsOff) {
    UseCatalogue(3);
    OpenAlbumWithDefaults();
    EXPECT_FALSE(world.Find("NextGroup")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(world.Find("PreviousGroup")->GetComponent<Button>()->interactable);
    EXPECT_EQ(Label(*Slider()), "1/1");
}

TEST_F(AlbumPagerTest, PageButtonsFollowThePage) {
    OpenAlbumWithDefaults();
    // Reads the buttons as a pair, previous first, so one comparison covers both ends of the book.
    const auto state = [this] {
        return std::pair(world.Find("PreviousGroup")->GetComponent<Button>()->interactable,
                         world.Find("NextGroup")->GetComponent<Button>()->interactable);
    };
    EXPECT_EQ(state(), std::pair(false, true));
    Tap("NextGroup");
    EXPECT_EQ(state(), std::pair(true, true));
    Tap("NextGroup");
    EXPECT_EQ(state(), std::pair(true, false));
    EXPECT_EQ(Label(*Slider()), "3/3");
}

TEST_F(AlbumPagerTest, TheArrowKeysTurnThePages) {
    OpenAlbumWithDefaults();
    // A frame runs between key down and key up so that the pager sees the press, and another after
    // the release so that the next press counts as a new one.
    InputFeed::KeyDown(KeyCode::RightArrow);
    world.Step();
    InputFeed::KeyUp(KeyCode::RightArrow);
    world.Step();
    EXPECT_EQ(Slider()->currentGroupIndex, 1);
    InputFeed::KeyDown(KeyCode::LeftArrow);
    world.Step();
    InputFeed::KeyUp(KeyCode::LeftArrow);
    world.Step();
    EXPECT_EQ(Slider()->currentGroupIndex, 0);
}

TEST_F(AlbumPagerTest, TheCurrentDotIsMarked) {
    OpenAlbumWithDefaults();
    EXPECT_FLOAT_EQ(DotAlpha("Pointer-01"), 1.0f);
    EXPECT_EQ(world.Find("Pointer-01")->GetComponent<Image>()->sprite, Slider()->pointerEnabled);
    // Jumps over the middle page, so the dot that loses its mark is not a neighbour of the one
    // that gains it.
    Tap("Pointer-03");
    Settle();
    EXPECT_EQ(Slider()->currentGroupIndex, 2);
    EXPECT_EQ(PageOnScreen(), 2);
    EXPECT_FLOAT_EQ(DotAlpha("Pointer-01"), 0.3f);
    EXPECT_EQ(world.Find("Pointer-01")->GetComponent<Image>()->sprite, Slider()->pointerDisabled);
    EXPECT_FLOAT_EQ(DotAlpha("Pointer-03"), 1.0f);
}

// Tapping the dot of the page already shown changes no index, but it still has to bring back
// content that was left 90 units off its place.
TEST_F(AlbumPagerTest, TheCurrentPagesDotReCentresThePager) {
    OpenAlbumWithDefaults();
    Settle();
    ScrollSlider* slider = Slider();
    const Vector2 resting = slider->scrollContent->anchoredPosition();
    slider->OnDragBegin();
    slider->scrollContent->SetAnchoredPosition(resting + Vector2(-90, 0));
    Tap("Pointer-01");
    EXPECT_TRUE(slider->isLerping);
    // The tap unmarks and marks the same dot, so a wrong order would leave it faint.
    EXPECT_FLOAT_EQ(DotAlpha("Pointer-01"), 1.0f);
    Settle();
    EXPECT_EQ(slider->currentGroupIndex, 0);
    EXPECT_NEAR(slider->scrollContent->anchoredPosition().x, slider->groupAnchoredPosition.x, 5);
    EXPECT_NEAR(slider->scrollContent->anchoredPosition().x, resting.x, 10);
}

// Numbers are padded to two digits, so from 100 on the names no longer sort as text: "Group-100"
// comes before "Group-11". Pages and dots therefore have to follow the index and not the name.
TEST_F(AlbumPagerTest, PagesGoByTheirNumberPastNinetyNine) {
    UseCatalogue(101);
    OpenAlbum(AlbumLayout{});
    const std::vector<std::string> names = Names(Slider()->groups);
    ASSERT_EQ(names.size(), 101u);
    EXPECT_EQ(names[8], "Group-09");
    EXPECT_EQ(names[9], "Group-10");
    EXPECT_EQ(names[98], "Group-99");
    EXPECT_EQ(names[99], "Group-100");
    EXPECT_EQ(names[100], "Group-101");
    EXPECT_EQ(Names(Slider()->pointers)[99], "Pointer-100");
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(Slider()->groups[static_cast<std::size_t>(i)]->GetComponent<Group>()->Index, i);
    // Pointer-100 leads to index 99, and one more turn reaches 100, the last of the 101 pages.
    Tap("Pointer-100");
    Slider()->NextGroup();
    Settle();
    EXPECT_EQ(Slider()->currentGroupIndex, 100);
    EXPECT_EQ(PageOnScreen(), 100);
    EXPECT_EQ(Catalogue()->lastSelectedShape, 100);
}

TEST_F(AlbumPagerTest, APageSizeOfZeroIsRefusedByName) {
    OpenAlbum({0, 3, 0.5f});
    EXPECT_TRUE(world.Logged(LogType::Error, "ShapesTable: shapesPerGroup must be at least 1, it is 0"));
    EXPECT_TRUE(world.Logged(LogType::Warning, "No groups found"));
    EXPECT_TRUE(ShapesTable::shapes.empty());
    // With no pages there is no picture to open, so the draw button has to leave the album where
    // it is.
    Tap("AlbumShapeEvent");
    world.Step(2);
    EXPECT_EQ(world.ActiveSceneName(), "Album");
}

// The null at index 2 becomes Shape-3 with empty content and a button that cannot be pressed. If
// it were skipped, later thumbnails would move up one and open the wrong picture.
TEST_F(AlbumPagerTest, ANullCatalogueEntryKeepsItsPlaceAsAnEmptyThumbnail) {
    UseCatalogue(5, {2});
    OpenAlbum(AlbumLayout{});
    ASSERT_EQ(ShapesTable::shapes.size(), 5u);
    GameObject* placeholder = ShapesTable::shapes[2]->gameObject();
    EXPECT_EQ(placeholder->name, "Shape-3");
    EXPECT_EQ(placeholder->GetComponent<TableShape>()->ID, 3);
    EXPECT_EQ(placeholder->transform()->Find("Content")->childCount(), 0);
    EXPECT_FALSE(placeholder->GetComponent<Button>()->interactable);
    EXPECT_EQ(ShapesTable::shapes[3]->ID, 4);
    EXPECT_NE(ShapesTable::shapes[3]->transform()->Find("Content/Picture3"), nullptr);
    EXPECT_EQ(Names(Slider()->groups).size(), 5u);
}

TEST_F(AlbumPagerTest, PageChangesAreStoredAndTheAlbumReopensThere) {
    UseCatalogue(6);
    OpenAlbum(AlbumLayout{});
    Tap("Pointer-05");
    // Checked before the glide has settled: the page is stored when it is chosen, so leaving at
    // once does not lose it.
    EXPECT_EQ(Catalogue()->lastSelectedShape, 4);
    world.Load("Game");
    world.Step();
    world.Load("Album");
    world.Step(3);
    Settle();
    EXPECT_EQ(Slider()->currentGroupIndex, 4);
    EXPECT_EQ(PageOnScreen(), 4);
    EXPECT_FLOAT_EQ(DotAlpha("Pointer-05"), 1.0f);
    // The first dot must not keep the mark it would have had if the album had opened on page 0.
    EXPECT_FLOAT_EQ(DotAlpha("Pointer-01"), 0.3f);
    EXPECT_EQ(Label(*Slider()), "5/6");
}

// An index left in the catalogue and the page the album should open on.
struct StoredCase {
    int stored;
    int expected;
};

class AlbumStoredPageTest : public AlbumTest, public ::testing::WithParamInterface<StoredCase> {};

// Opens the album once so that a catalogue exists, changes its stored index and loads the album
// again, which has to read that index.
TEST_P(AlbumStoredPageTest, TheStoredPageIsBroughtInsideThePages) {
    const StoredCase c = GetParam();
    OpenAlbumWithDefaults();
    // The drawing screen moves the same index shape by shape, past the album's three pages.
    Catalogue()->lastSelectedShape = c.stored;
    world.Load("Album");
    world.Step(3);
    Settle();
    EXPECT_EQ(Slider()->currentGroupIndex, c.expected);
    EXPECT_EQ(PageOnScreen(), c.expected);
    // The corrected index is written back, so the catalogue does not keep a page that the album
    // lacks.
    EXPECT_EQ(Catalogue()->lastSelectedShape, c.expected);
    EXPECT_EQ(Label(*Slider()), std::to_string(c.expected + 1) + "/3");
}

// With three pages the highest index is 2, so 20 becomes 2 and -4 becomes 0, while 1 and 2 pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(Stored, AlbumStoredPageTest,
                         ::testing::Values(StoredCase{1, 1}, StoredCase{2, 2}, StoredCase{20, 2},
                                           StoredCase{-4, 0}));

TEST_F(AlbumPagerTest, WithoutSavingTheAlbumNeitherStoresNorRestoresThePage) {
    OpenAlbumWithDefaults();
    Catalogue()->lastSelectedShape = 2;
    Table()->saveLastSelectedGroup = false;
    // The pager moves from page 0 to 1, so a stored value still at 2 shows that the turn was not
    // saved.
    Slider()->NextGroup();
    EXPECT_EQ(Catalogue()->lastSelectedShape, 2);
}

TEST_F(AlbumPagerTest, TheHighlightFollowsItsTarget) {
    OpenAlbumWithDefaults();
    ShapesTable* table = Table();
    EXPECT_EQ(table->shapeBright->position(), table->lastShape->position());
    // Moves the target without telling the table, so the highlight can catch up only by following
    // it in the next frame.
    table->lastShape->SetPosition(table->lastShape->position() + Vector3(40, 30, 0));
    world.Step();
    EXPECT_EQ(table->shapeBright->position(), table->lastShape->position());
}

// A thumbnail's name, the number it should yield (-1 when there is none) and the error it should
// log.
struct NameCase {
    const char* name;
    int id;
    const char* error = "";  // the error line the name provokes, if any
};

class TableShapeNameTest : public AlbumTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TableShapeNameTest, AThumbnailWithoutAnIdTakesItFromItsName) {
    const NameCase c = GetParam();
    // Announced before the thumbnail exists, because its name is read as soon as it becomes active
    // and runs.
    if (*c.error) world.ExpectLogged(c.error);
    auto* object = GameObject::Create(c.name);
    object->SetActive(false);
    auto* thumbnail = object->AddComponent<TableShape>();
    object->SetActive(true);
    world.Step();
    EXPECT_EQ(thumbnail->ID, c.id);
}

// "Shape-x" has a dash but no number after it and logs an error; "Shape" has no dash and stays at
// -1 without one.
INSTANTIATE_TEST_SUITE_P(Names, TableShapeNameTest,
                         ::testing::Values(NameCase{"Shape-7", 7}, NameCase{"Shape-12", 12},
                                           NameCase{"Shape-x", -1, "carries no shape number"},
                                           NameCase{"Shape", -1}));

TEST_F(AlbumPagerTest, AnAssignedIdIsKept) {
    auto* object = GameObject::Create("Shape-7");
    object->SetActive(false);
    auto* thumbnail = object->AddComponent<TableShape>();
    // Set while the object is inactive, so the number is there before the name can be read; 3 has
    // to win over the 7 in "Shape-7".
    thumbnail->ID = 3;
    object->SetActive(true);
    world.Step();
    EXPECT_EQ(thumbnail->ID, 3);
}

}  // namespace
}  // namespace album_test
