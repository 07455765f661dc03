// The drawing screen's shapes: contents built once per run, next and previous with their wrap
// and the "i/n" label, the arrow keys, and the guards around the catalogue's index.

#include "drawing/area.h"
#include "drawing/drawing_contents.h"
#include "drawing/game_manager.h"
#include "drawing/shapes_canvas.h"
#include "drawing/shapes_manager.h"
#include "drawing_fixture.h"
#include "platform/ui/text.h"
#include "scenes/build_list.h"
#include "scenes/shape_catalogue.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

std::string Label() { return ShapesCanvas::shapeOrder ? ShapesCanvas::shapeOrder->text : "<none>"; }
int Current() { return ShapesManager::instance->lastSelectedShape; }
// The index is not checked and the entry is dereferenced, so callers must pass a position inside
// the list whose entry is not null. NullEntryTest therefore asks for shapes 1 and 3 but not for
// the emptied 2.
GameObject* ShapeObject(int index) {
    return ShapesManager::instance->shapes[static_cast<std::size_t>(index)]->gameTemplate.get();
}

class ShapeNavigationTest : public DrawingTest {};

TEST_F(ShapeNavigationTest, OpensOnTheCatalogueShapeWithItsContentsShown) {
    OpenGame();
    EXPECT_EQ(Label(), "1/5");
    EXPECT_TRUE(ShapeObject(0)->activeInHierarchy());
    EXPECT_TRUE(Contents(0)->gameObject()->activeInHierarchy());
    EXPECT_EQ(Contents(0)->gameObject()->name, "FreeArea Contents");
    EXPECT_EQ(Contents(0)->gameObject()->layer, LayerMask::NameToLayer("MiddleCamera"));
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(ShapeObject(i)->activeInHierarchy()) << i;
        EXPECT_FALSE(Contents(i)->gameObject()->activeInHierarchy()) << i;
    }
    // Each part's colour and sorting order are recorded by name.
    EXPECT_EQ(Contents(1)->shapePartsColors.size(), 3u) << "the paper and two regions";
    // at() throws when the name is absent, so a part that was never recorded fails here too, not
    // only one with the wrong colour.
    EXPECT_EQ(Contents(1)->shapePartsColors.at("Left"), Color::white());
    EXPECT_TRUE(Contents(1)->shapePartsSortingOrder.contains("Right"));
}

TEST_F(ShapeNavigationTest, ContentsAreBuiltOnceAndKeepTheDrawingAcrossVisits) {
    OpenGame();
    auto* first = Contents(1);
    // The stroke hangs under the contents of shape 1, so it can outlive the second load only if
    // those same contents do. A rebuilt set would lose it even if it looked alike.
    Ref<GameObject> stroke = GameObject::CreateUI("Line", first->transform());
    world.Load("Game");
    world.Step(2);
    ASSERT_EQ(Area::shapesDrawingContents.size(), 5u);
    EXPECT_EQ(Contents(1), first);
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->transform()->parent(), first->transform());
    // Two visits have passed by now, yet the count is 5, one line for each shape. Building again
    // on the second visit would have logged 10.
    EXPECT_EQ(world.console().CountLines(LogType::Log, "Instant shappe"), 5);
    // The label of the new visit is found again, the old one having gone with its scene.
    EXPECT_EQ(Label(), "1/5");
    EXPECT_EQ(ShapesCanvas::shapeOrder->gameObject(), world.Find("ShapeOrder"));
}

// Positions are zero-based while the label counts from one, so ending on 4 goes with "5/5". The
// starting position is written straight into the manager and may lie outside the list.
struct StepCase {
    std::string name;
    int from;
    bool next;
    int to;
    std::string label;
};

class ShapeStepTest : public ShapeNavigationTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ShapeStepTest, WrapsAtBothEndsAndShowsOnlyTheNewShape) {
    const auto& step = GetParam();
    OpenGame();
    // The test jumps to its starting index without going through next or previous, so the shape
    // shown at opening is hidden by hand. Left active, it would break the final loop, which
    // accepts only step.to as visible.
    ShapeObject(0)->SetActive(false);
    Contents(0)->gameObject()->SetActive(false);
    ShapesManager::instance->lastSelectedShape = step.from;
    Manager().LoadCurrentShape();
    step.next ? Tap("NextButtonClickEvent") : Tap("PreviousButtonClickEvent");
    world.Step();
    EXPECT_EQ(Current(), step.to);
    EXPECT_EQ(Label(), step.label);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ShapeObject(i)->activeInHierarchy(), i == step.to) << i;
        EXPECT_EQ(Contents(i)->gameObject()->activeInHierarchy(), i == step.to) << i;
    }
}

// Positions outside the list go to an end and are not reduced modulo 5. From 9, previous gives 4,
// where (9 - 1) % 5 would give 3; from -3, previous also gives 4. Keep these rows when changing
// the arithmetic, since the in-range rows cannot tell the two rules apart.
INSTANTIATE_TEST_SUITE_P(Steps, ShapeStepTest,
                         ::testing::Values(StepCase{"NextFromLastWraps", 4, true, 0, "1/5"},
                                           StepCase{"PreviousFromFirstWraps", 0, false, 4, "5/5"},
                                           StepCase{"NextInside", 1, true, 2, "3/5"},
                                           StepCase{"PreviousInside", 3, false, 2, "3/5"},
                                           StepCase{"NextFromBeyondTheList", 9, true, 0, "1/5"},
                                           StepCase{"PreviousFromBeyondTheList", 9, false, 4, "5/5"},
                                           StepCase{"PreviousFromNegative", -3, false, 4, "5/5"}),
                         [](const auto& named) { return named.param.name; });

TEST_F(ShapeNavigationTest, NextAndPreviousOnAnEmptyCatalogueChangeNothing) {
    OpenGame();
    // With no entries there is no last position to wrap to: size minus one would be -1. Both calls
    // must leave the index at the 0 it had on opening.
    ShapesManager::instance->shapes.clear();
    Manager().NextShape();
    Manager().PreviousShape();
    EXPECT_EQ(Current(), 0);
}

TEST_F(ShapeNavigationTest, AnIndexOutsideTheListShowsNothing) {
    OpenGame();
    ShapeObject(0)->SetActive(false);
    // With five shapes the last valid index is 4, so 5 is the nearest value past the end and
    // catches a bound written as "<=" instead of "<".
    ShapesManager::instance->lastSelectedShape = 5;
    Manager().LoadCurrentShape();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ShapeObject(i)->activeInHierarchy()) << i;
}

// The test starts every row from index 2, so expected is 3 or 1 when the key steps and 2 when it
// is ignored.
struct KeyCase {
    std::string name;
    bool mobile;
    bool accepted;
    KeyCode key;
    int expected;
};

class ArrowKeyTest : public ShapeNavigationTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ArrowKeyTest, ArrowsStepOnlyOnTheDesktopWhileInputIsAccepted) {
    const auto& key = GetParam();
    OpenGame();
    ShapesManager::instance->lastSelectedShape = 2;
    Manager().LoadCurrentShape();
    // The platform and the input flag are set after the screen has opened, so that they hold in
    // the frame that sees the key.
    Input::SetMobilePlatform(key.mobile);
    GameManager::interactable = key.accepted;
    // The key is down for one frame and up for the next. One press must move one place: a second
    // step in either frame would give 4 instead of 3.
    InputFeed::KeyDown(key.key);
    world.Step();
    InputFeed::KeyUp(key.key);
    world.Step();
    EXPECT_EQ(Current(), key.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArrowKeyTest,
                         ::testing::Values(KeyCase{"RightAccepted", false, true, KeyCode::RightArrow, 3},
                                           KeyCase{"LeftAccepted", false, true, KeyCode::LeftArrow, 1},
                                           KeyCase{"RightNotAccepted", false, false, KeyCode::RightArrow, 2},
                                           KeyCase{"RightOnAPhone", true, true, KeyCode::RightArrow, 2}),
                         [](const auto& named) { return named.param.name; });

// A catalogue whose third entry has no picture: the scene that holds only the catalogue comes
// first, so the entry can be emptied before the drawing screen builds its contents.
class NullEntryTest : public DrawingTest {
protected:
    // The extra scene goes at the end of the list, which leaves the positions of the app's own
    // scenes unchanged, and the list is installed before a test loads anything.
    NullEntryTest() {
        auto list = BuildList(PackRoot());
        list.push_back({"CatalogueOnly", [] { AddShapeCatalogue(PackRoot()); }});
        world.world().SetBuildList(std::move(list));
    }
};

TEST_F(NullEntryTest, ANullEntryKeepsEveryLaterShapeWithItsOwnContents) {
    world.Load("CatalogueOnly");
    ShapesManager::instance->shapes[2] = nullptr;
    OpenGame();
    // The empty entry keeps its place as a null in the contents list. If it were skipped, the size
    // would be 4 and "Cat Contents" would slide from index 3 to 2, out of step with its shape.
    ASSERT_EQ(Area::shapesDrawingContents.size(), 5u);
    EXPECT_EQ(Contents(2), nullptr);
    EXPECT_EQ(Contents(3)->gameObject()->name, "Cat Contents");
    EXPECT_EQ(Contents(4)->gameObject()->name, "Duck Contents");
    // Stepping onto the empty entry and past it shows the right shapes and breaks nothing.
    ShapesManager::instance->lastSelectedShape = 1;
    // The index goes from 1 to the empty 2, which still counts in the label as "3/5", and the
    // second call goes on to 3, the first position with something to show.
    Manager().NextShape();
    EXPECT_EQ(Label(), "3/5");
    Manager().NextShape();
    EXPECT_TRUE(ShapeObject(3)->activeInHierarchy());
    EXPECT_TRUE(Contents(3)->gameObject()->activeInHierarchy());
    // No expectation follows: the call has only to get through the null contents at index 2
    // without failing.
    Manager().CleanShapes();
}

TEST_F(NullEntryTest, APartNameTakenTwiceIsReportedAndTheBuildGoesOn) {
    world.Load("CatalogueOnly");
    // The rename comes before the drawing screen is opened, because the names are read when the
    // contents are built.
    ShapeObject(1)->transform()->Find("Parts/Right")->gameObject()->name = "Left";
    OpenGame();
    EXPECT_TRUE(world.Logged(LogType::Error, "Shape 'Apple' has more than one part named 'Left'"));
    // Parts are keyed by name, so the second "Left" adds no entry and the usual 3 become 2. The
    // checks on shape 4 then show that the error did not stop the loop over later shapes.
    EXPECT_EQ(Contents(1)->shapePartsColors.size(), 2u) << "the paper and the first Left";
    ASSERT_NE(Contents(4), nullptr);
    EXPECT_EQ(Contents(4)->shapePartsColors.size(), 3u);
}

}  // namespace
}  // namespace drawing_testing
