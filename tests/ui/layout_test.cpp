// Canvas sizing and grid layout maths.

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

using engine::GridLayoutGroup;
using engine::RectTransform;
using engine::Vector2;

namespace {

using ui_testing::UiTest;

// The match value runs from 0, width decides, to 1, height decides. The scale is the expected
// number of screen pixels per canvas unit.
struct ScalerCase {
    const char* name;
    int screenWidth, screenHeight;
    float match;
    float scale;
};

class CanvasScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, RootCanvasCoversTheScreenInReferenceUnits) {
    const ScalerCase& c = GetParam();
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    auto* canvas = MakeCanvas();
    canvas->matchWidthOrHeight = c.match;
    // The fit is run again because the match value was set after the canvas was made.
    canvas->FitToScreen();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    const engine::Rect rect = canvas->rectTransform()->rect();
    // Whatever the scale, rect times scale must give back the screen. For 1080x1280 matched on
    // width the scale is 1.5 and the rect 720 by about 853.3 units.
    EXPECT_NEAR(rect.width * c.scale, static_cast<float>(c.screenWidth), 1e-2f);
    EXPECT_NEAR(rect.height * c.scale, static_cast<float>(c.screenHeight), 1e-2f);
    // Its bottom-left corner lands on the screen's.
    engine::Vector3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0, 1e-2f);
}

// The width ratio is screen width / 720 and the height ratio is screen height / 1280. The halfway
// case has ratios 2 and 1: their base 2 logs, 1 and 0, average 0.5, and 2^0.5 is about 1.414,
// where a plain average would give 1.5.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScalerCase{"Reference", 720, 1280, 0, 1},
                                           ScalerCase{"DoubleWidthMatch", 1440, 2560, 0, 2},
                                           ScalerCase{"WiderMatchesWidth", 1080, 1280, 0, 1.5f},
                                           ScalerCase{"WiderMatchesHeight", 1080, 1280, 1, 1},
                                           ScalerCase{"HalfwayBlendsInLogSpace", 1440, 1280, 0.5f,
                                                      1.41421356f}),
                         [](const auto& test) { return std::string(test.param.name); });

// An overlay that must hide everything (a full-screen ad) spans the window, not the stage the
// scenes keep to, and its whole reference area fits inside at any window shape.
struct WindowCase {
    const char* name;
    int screenWidth, screenHeight;
    // With Expand, the smaller of width / 720 and height / 1280.
    float scale;
};

class WindowCanvasTest : public UiTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowCanvasTest, ACanvasThatCoversTheWindowSpansItAroundTheStage) {
    const WindowCase& c = GetParam();
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    // In a window 1080 high a 9:16 stage is 607.5 wide, far short of 1920, so a canvas that kept
    // to the stage would fail the width check below.
    engine::Screen::SetStageAspect(9.0f / 16.0f);
    auto* canvas = MakeCanvas();
    canvas->coversWindow = true;
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    canvas->FitToScreen();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    const engine::Rect rect = canvas->rectTransform()->rect();
    EXPECT_NEAR(rect.width * c.scale, static_cast<float>(c.screenWidth), 1e-2f);
    EXPECT_NEAR(rect.height * c.scale, static_cast<float>(c.screenHeight), 1e-2f);
    // Taking the smaller ratio means neither side drops below the 720x1280 reference; the other
    // side gets the surplus. The small allowance is for float rounding.
    EXPECT_GE(rect.width, 720 - 1e-2f);
    EXPECT_GE(rect.height, 1280 - 1e-2f);
    engine::Vector3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0, 1e-2f);
}

// FullHd: 1920/720 is about 2.67 and 1080/1280 is 0.84375, so height decides. TallPhone goes the
// other way: 1080/720 = 1.5 is less than 2340/1280, about 1.83.
INSTANTIATE_TEST_SUITE_P(Windows, WindowCanvasTest,
                         ::testing::Values(WindowCase{"Portrait", 720, 1280, 1},
                                           WindowCase{"FullHd", 1920, 1080, 0.84375f},
                                           WindowCase{"Square", 1000, 1000, 0.78125f},
                                           WindowCase{"TallPhone", 1080, 2340, 1.5f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiTest, StretchedChildFollowsItsCanvas) {
    auto* canvas = MakeCanvas();
    engine::RectTransform* child = &RectOf(engine::GameObject::CreateUI("Panel", canvas->transform()));
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {-40, -100};  // 20 in from each side, 50 from top and bottom
    canvas->FitToScreen();
    // With stretched anchors sizeDelta is added to the parent's size: 720 - 40 = 680 and 1280 -
    // 100 = 1180. The rect is relative to the centre pivot, so it starts at minus half of each.
    EXPECT_EQ(child->rect(), engine::Rect(-340, -590, 680, 1180));
}

// A 300-wide grid with 3 fixed columns of 80x50 cells, spacing 10x20, padding 5/7/11/13.
class GridTest : public UiTest {
protected:
    void SetUp() override {
        // This override replaces the base SetUp, so it has to call it, and does so before using
        // the fixture's helpers.
        UiTest::SetUp();
        canvas = MakeCanvas();
        auto* object = engine::GameObject::CreateUI("Grid", canvas->transform());
        Place(object, {0, 0}, {300, 400});
        grid = object->AddComponent<GridLayoutGroup>();
        grid->cellSize = {80, 50};
        grid->spacing = {10, 20};
        // The order is left, right, top, bottom. Four different values make a mixed-up side show
        // in the sums the tests check.
        grid->padding = {5, 7, 11, 13};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        // Seven cells in three columns give rows of 3, 3 and 1, so a partly filled last row is
        // covered as well.
        for (int i = 0; i < 7; ++i) {
            cells.push_back(
                &RectOf(engine::GameObject::CreateUI("Cell" + std::to_string(i), object->transform())));
        }
    }
    engine::Canvas* canvas = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(GridTest, FixedColumnsPlaceChildrenRowByRowFromTheTopLeft) {
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(&RectOf(grid->gameObject()));
    for (int i = 0; i < 7; ++i) {
        const int column = i % 3, row = i / 3;
        // Anchored at the parent's top left; the centre of each cell, y measured down.
        const Vector2 expected{5 + 90.0f * static_cast<float>(column) + 40,
                               -(11 + 70.0f * static_cast<float>(row) + 25)};
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->anchoredPosition(), expected) << "cell " << i;
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->sizeDelta, Vector2(80, 50));
        // The layout writes the children's anchors as well as their positions; without the
        // top-left anchor the offsets above would mean another place.
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->anchorMin, Vector2(0, 1));
    }
}

TEST_F(GridTest, InactiveChildrenTakeNoCellAndThePreferredHeightCountsRows) {
    cells[1]->gameObject()->SetActive(false);
    // SetLayout is called directly, so no frame is needed. Cell 2 now takes column 1 of the first
    // row: x = 135, y = -(11 + 25) = -36.
    grid->SetLayout();
    EXPECT_EQ(cells[2]->anchoredPosition(), Vector2(5 + 90 + 40, -36)) << "cell 2 moves into the gap";
    // Six active children: two rows.
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 11 + 13 + 2 * 50 + 20);
    // The width still counts the three fixed columns: 12 + 240 + 20 = 272.
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 5 + 7 + 3 * 80 + 2 * 10);
}

TEST_F(GridTest, CentredAlignmentSplitsTheSpareRoom) {
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    // The required sizes are 3 * 80 + 2 * 10 = 260 and 3 * 50 + 2 * 20 = 190. Half of the spare
    // height of 186 is 93, so the first cell's centre lands at (59, -129).
    grid->SetLayout();
    // Width: 300 - 260 required - 12 padding = 28 spare, 14 each side; height: 400 - 190 - 24 = 186.
    EXPECT_EQ(cells[0]->anchoredPosition(), Vector2(5 + 14 + 40, -(11 + 93 + 25)));
}

TEST_F(GridTest, FlexibleFitsAsManyColumnsAsTheWidthAllows) {
    // A row of n cells needs n * 90 - 10, as the last one has no spacing after it; that is why the
    // sum below adds 10 back.
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    grid->SetLayout();
    // (300 - 12 + 10) / 90 = 3.3: three columns.
    EXPECT_EQ(cells[3]->anchoredPosition().x, cells[0]->anchoredPosition().x);
    // Cell 3 opens the second row: same x as cell 0, and a smaller y because positions go down
    // from the top.
    EXPECT_LT(cells[3]->anchoredPosition().y, cells[0]->anchoredPosition().y);
}

TEST_F(GridTest, FitHeightToContentResizesAndLayoutRunsByItselfEachFrame) {
    grid->fitHeightToContent = true;
    // One frame does the layout, with no SetLayout call. The grid shrinks from 400 to 24 + 150 +
    // 40 = 214, and cell 6, alone in the third row, sits at y = -(11 + 140 + 25) = -176.
    world.Step();
    EXPECT_FLOAT_EQ(RectOf(grid->gameObject()).rect().height, 11 + 13 + 3 * 50 + 2 * 20);
    EXPECT_EQ(cells[6]->anchoredPosition(), Vector2(45, -(11 + 140 + 25)));
}

TEST_F(GridTest, ABadConstraintCountIsReportedOnceAndTakenAsOne) {
    grid->constraintCount = 0;
    grid->SetLayout();
    // The second run shows that the report is not repeated; since the layout also runs each frame,
    // one bad value would otherwise log without end.
    grid->SetLayout();
    EXPECT_EQ(
        world.CountLogged(engine::LogType::Error,
                          "GridLayoutGroup 'Grid': constraintCount must be at least 1, not 0; using 1."),
        1);
    // Taken as one column, the grid puts cell 1 straight below cell 0, so the two share an x.
    EXPECT_EQ(cells[1]->anchoredPosition().x, cells[0]->anchoredPosition().x);
}

}  // namespace
