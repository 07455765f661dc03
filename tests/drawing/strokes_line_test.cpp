// Strokes on the drawing screen: taps as dots or discarded, point spacing, the drawn curve, the
// drips, sorting orders, and strokes of bad or heavy input.

#include <gtest/gtest.h>

#include <cstring>

#include "drawing/bezier_path.h"
#include "strokes_screen.h"

namespace strokes_test {
namespace {

using LineTest = StrokesScreen;

engine::LineRenderer* Renderer(engine::GameObject* stroke) {
    return stroke->GetComponent<engine::LineRenderer>();
}

// A tap runs two frames, press and release at the same place. Instead of vanishing, the short
// stroke of a round-edged tool is turned into a dot of exactly two positions, the press point and
// one 0.015 to the left and below it, so the line still has a length to draw.
TEST_F(LineTest, APencilTapLeavesADotAndOneStep) {
    Tap({0.5f, -1});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->name, "Line");
    auto* line = Renderer(drawn[0]);
    ASSERT_EQ(line->positionCount(), 2);
    const Vector3 at = line->GetPosition(0);
    EXPECT_NEAR(at.x, 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, -1, 1e-4f);
    EXPECT_EQ(line->GetPosition(1), at + Vector3(-0.015f, -0.015f, 0));
    EXPECT_EQ(drawn[0]->GetComponent<Line>(), nullptr) << "a finished stroke keeps only its renderer";
    EXPECT_EQ(ShapeHistory()->GetPoolSize(), 1);
    // The pointer is the index of the step last done, so the first step leaves it at 0 with a pool
    // of one.
    EXPECT_EQ(ShapeHistory()->pointer, 0);
    EXPECT_TRUE(UndoEnabled());
}

// A stroke of one or two recorded points is a tap; from three points on it stays as drawn.
TEST_F(LineTest, TapsOfASquareEdgedToolLeaveNothing) {
    // Each case goes through Drag, so the number of points given is not the number recorded. In
    // the third case 0.01 and 0.02 both lie within 0.05 of the start, which leaves two recorded
    // points and therefore a tap. In the fourth, the repeated start counts as the second point and
    // 0.2 as the third, so the stroke stays.
    struct Case {
        std::vector<Vector2> points;
        bool stays;
    } cases[] = {
        {{{0, -1}}, false},
        {{{0, -1}, {0, -1}}, false},
        {{{0, -1}, {0.01f, -1}, {0.02f, -1}}, false},  // the third is too close to count
        {{{0, -1}, {0, -1}, {0.2f, -1}}, true},
    };
    Select("Marker", "Red");
    for (const auto& c : cases) {
        const int before = static_cast<int>(Drawn().size());
        // A discarded tap must give up its sorting order as well as its object and history step.
        // If the counter still rose, later strokes would skip an order for each tap that left
        // nothing.
        const int order = Contents()->currentSortingOrder;
        Drag(c.points);
        world_.Step();
        EXPECT_EQ(static_cast<int>(Drawn().size()), before + (c.stays ? 1 : 0))
            << c.points.size() << " points";
        EXPECT_EQ(ShapeHistory()->GetPoolSize(), before + (c.stays ? 1 : 0));
        EXPECT_EQ(Contents()->currentSortingOrder, order + (c.stays ? 1 : 0));
    }
}

TEST_F(LineTest, PointsCloserThanTheSpacingAreNotRecorded) {
    GameManager::interactable = true;
    engine::InputFeed::PressMouse(0, ScreenOf({0, -1}));
    world_.Step();
    // Traced from the press at x = 0: the first move repeats that place and is kept, 0.03 is too
    // near, 0.06 is kept, 0.08 is just 0.02 beyond it and dropped, and 0.2 is kept. Distances run
    // from the last recorded point, not from the last mouse position.
    for (Vector2 p :
         {Vector2(0, -1), Vector2(0.03f, -1), Vector2(0.06f, -1), Vector2(0.08f, -1), Vector2(0.2f, -1)}) {
        engine::InputFeed::MoveMouse(ScreenOf(p));
        world_.Step();
    }
    // The points are read while the button is still down, because a finished stroke loses its Line
    // component and its points with it.
    ASSERT_NE(gm->currentLine, nullptr);
    const auto& points = gm->currentLine->points;
    // The first two are kept though they coincide; then only moves of 0.05 from the last count.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[2].x, 0.06f, 1e-3f);
    EXPECT_NEAR(points[3].x, 0.2f, 1e-3f);
    engine::InputFeed::ReleaseMouse(0, ScreenOf({0.2f, -1}));
    world_.Step();
}

// The stroke is compared after each of its 59 moves, so an error in growing the curve shows at the
// first point that causes it, not just in the final shape.
TEST_F(LineTest, TheDrawnCurveIsTheFullSmoothingOfThePoints) {
    GameManager::interactable = true;
    engine::InputFeed::PressMouse(0, ScreenOf({-2, -2}));
    world_.Step();
    for (int i = 1; i < 60; ++i) {
        const float t = static_cast<float>(i);
        // The x step of 0.07 alone exceeds the spacing of 0.05, so whatever the sine adds in y,
        // each move is recorded and changes the curve.
        engine::InputFeed::MoveMouse(ScreenOf({-2 + 0.07f * t, -2 + std::sin(t * 0.3f)}));
        world_.Step();
        BezierPath path;
        // The factor 0.3 has to equal the one the stroke itself smooths with, or the two curves
        // differ from the start.
        path.Interpolate(gm->currentLine->points, 0.3f);
        const auto expected = path.GetDrawingPoints2();
        const auto& drawn = gm->currentLine->lineRenderer->positions();
        // The sizes must match before memcmp runs, since it reads the drawn size from both arrays.
        // It compares bits, so even a last-digit rounding difference fails.
        ASSERT_EQ(drawn.size(), expected.size());
        ASSERT_EQ(std::memcmp(drawn.data(), expected.data(), drawn.size() * sizeof(Vector3)), 0)
            << "point " << i;
    }
    engine::InputFeed::ReleaseMouse(0, ScreenOf({2, 0}));
    world_.Step();
}

// The width is the chosen thickness times the tool's factor, here 0.1 x 2 = 0.2, and is the same
// at both ends. The colour is sampled at the middle of the gradient, and the first stroke on an
// empty picture gets order 1.
TEST_F(LineTest, AStrokeTakesTheToolContentAndThickness) {
    auto* thickness = engine::GameObject::Create("Thick")->AddComponent<ThicknessSize>();
    thickness->value = 0.1f;
    gm->currentThickness = thickness;
    Get<Tool>("Pencil")->lineThicknessFactor = 2;
    Get<Tool>("Pencil")->lineTextureMode = engine::LineTextureMode::Tile;
    Stroke({0, -1});
    auto* line = Renderer(Drawn().at(0));
    EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
    EXPECT_FLOAT_EQ(line->endWidth, 0.2f);
    EXPECT_EQ(line->colorGradient.Evaluate(0.5f), Color::red());
    EXPECT_EQ(line->textureMode, engine::LineTextureMode::Tile);
    EXPECT_EQ(line->sortingOrder, 1);
}

// The stroke template has 4 cap vertices and the pencil has rounded edges, so a count of 0 shows
// that repeatedTexture overrides both.
TEST_F(LineTest, ARepeatedTextureToolLaysTheContentPictureWithSquareEnds) {
    Get<Tool>("Pencil")->repeatedTexture = true;
    auto* content = Get<ToolContent>("Red");
    // This sets the content's own sprite, which is separate from the sprite of its Image
    // component; the stroke's material has to take the former.
    content->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(8, 8));
    Stroke({0, -1});
    auto* line = Renderer(Drawn().at(0));
    EXPECT_EQ(line->numCapVertices, 0);
    ASSERT_NE(line->material(), nullptr);
    EXPECT_EQ(line->material()->mainTexture, content->sprite->texture());
}

// A drip hangs from the stroke at most every 0.15 s, none in the stroke's first 0.15 s, and runs
// straight down; its ends start and end within the ranges the stroke's width gives.
TEST_F(LineTest, DripsRunStraightDownWithinTheirRanges) {
    Select("Marker", "Red");
    GameManager::interactable = true;
    engine::InputFeed::PressMouse(0, ScreenOf({-3, 2}));
    world_.Step();
    // The press frame and these 60 moves make 61 frames, about 1.017 s of drawing. The sixth drip
    // is due at 0.9 s and a seventh would be due at 1.05 s, so the count has some room on both
    // sides, even with the release frame added.
    for (int i = 1; i <= 60; ++i) {
        engine::InputFeed::MoveMouse(ScreenOf({-3 + 0.1f * static_cast<float>(i), 2}));
        world_.Step();
    }
    engine::InputFeed::ReleaseMouse(0, ScreenOf({3, 2}));
    world_.Step();
    // The drips go on running after the release. Five seconds bring their lower ends close to
    // their targets, which the width check with its tolerance of 0.02 needs.
    world_.StepSeconds(5);

    auto* stroke = Drawn().at(0);
    const auto drips = stroke->GetComponentsInChildren<PaintLine>();
    // 61 frames of 1/60 s grow a drip at 0.15 s and every 0.15 s after: six of them.
    ASSERT_EQ(drips.size(), 6u);
    const float w = Renderer(stroke)->startWidth;
    for (auto* drip : drips) {
        EXPECT_EQ(drip->gameObject()->name, "PaintLine");
        EXPECT_TRUE(drip->isLerping);
        auto* line = drip->GetComponent<engine::LineRenderer>();
        ASSERT_EQ(line->positionCount(), 2);
        const Vector3 top = line->GetPosition(0);
        const Vector3 bottom = line->GetPosition(1);
        EXPECT_FLOAT_EQ(bottom.x, top.x);
        // The drop is measured from the drip's top to its target, not to its present lower end, so
        // it does not depend on how far the animation has come.
        const float drop = top.y - drip->targetPoint.y;
        EXPECT_GE(drop, 0.2f);
        EXPECT_LE(drop, 1.3f);
        EXPECT_LE(bottom.y, top.y);
        // The lower end approaches the target from above and must not pass it.
        EXPECT_GE(bottom.y, drip->targetPoint.y);
        // The width ranges scale with the stroke, while the drop range of 0.2 to 1.3 is in fixed
        // units. With a stroke 0.1 wide, for example, a drip starts between 0.02 and 0.07 wide.
        EXPECT_GE(drip->startWidth, 0.2f * w);
        EXPECT_LE(drip->startWidth, 0.7f * w);
        EXPECT_GE(drip->targetWidth, 0.1f * w);
        EXPECT_LE(drip->targetWidth, 0.4f * w);
        EXPECT_FLOAT_EQ(line->startWidth, drip->startWidth);
        EXPECT_NEAR(line->endWidth, drip->targetWidth, 0.02f);
        EXPECT_EQ(line->sortingOrder, 1);
        EXPECT_EQ(line->numCapVertices, 0) << "a square-edged tool's drips have no caps";
    }
}

TEST_F(LineTest, UndoHidesTheDripsWithTheirStrokeAndRedoShowsThemAnimating) {
    Select("Marker", "Red");
    // Thirty points take half a second to draw, enough for a drip at 0.15 s, while the default
    // five points would end before the first one.
    Stroke({-3, 1}, 30);
    auto* stroke = Drawn().at(0);
    auto* drip = stroke->GetComponentInChildren<PaintLine>();
    ASSERT_NE(drip, nullptr);
    // Undo hides the stroke's object. The drips are its children, so they become inactive with it
    // and need no history step of their own.
    ShapeHistory()->UnDo();
    EXPECT_FALSE(drip->gameObject()->activeInHierarchy());
    const float yHidden = drip->secondPoint.y;
    world_.Step(10);
    EXPECT_EQ(drip->secondPoint.y, yHidden) << "a hidden drip does not run";
    ShapeHistory()->Redo();
    EXPECT_TRUE(drip->gameObject()->activeInHierarchy());
    // The drip must still be short of its target here for its end to move down, so no long wait
    // may be put in before this.
    world_.Step(2);
    EXPECT_LT(drip->secondPoint.y, yHidden);
}

// Two strokes take orders 1 and 2, then the counter is set back to 0, so the fill gives P order 1.
// A stroke that looked at the counter alone could also get 1 and tie with the part; it has to
// count from the part's order and get 2.
TEST_F(LineTest, AStrokeAfterAFillLiesAboveThePart) {
    Stroke({-3, -0.5f});
    Stroke({-3, 0.5f});
    Contents()->currentSortingOrder = 0;  // a counter below the part, as after a trash and a fill
    Fill("P", "Blue");
    const int partOrder = PartSprite("P")->sortingOrder;
    EXPECT_EQ(partOrder, 1);
    Select("Pencil", "Red");
    Stroke({-3, -0.2f});
    EXPECT_EQ(Renderer(Drawn().back())->sortingOrder, partOrder + 1);
}

TEST_F(LineTest, AStrokeOfThousandsOfPointsStaysEqualToTheFullSmoothing) {
    GameManager::interactable = true;
    engine::InputFeed::PressMouse(0, ScreenOf({-4, -4}));
    world_.Step();
    // Rows across the picture, back and forth, 0.1 apart: every point counts.
    for (int i = 1; i < 3000; ++i) {
        // Odd rows run backwards so that the path has no long jump: i = 79 is column 79 of row 0,
        // and i = 80 is column 79 of row 1, just 0.2 above it. Steps of 0.1 and 0.2 both exceed
        // the spacing, so the press and 2999 moves give 3000 points.
        const int row = i / 80, column = row % 2 == 0 ? i % 80 : 79 - i % 80;
        engine::InputFeed::MoveMouse(
            ScreenOf({-4 + 0.1f * static_cast<float>(column), -4 + 0.2f * static_cast<float>(row)}));
        world_.Step();
    }
    ASSERT_NE(gm->currentLine, nullptr);
    EXPECT_EQ(gm->currentLine->GetPointsCount(), 3000);
    // The full smoothing runs once, at the end; repeating it after each point would make the work
    // grow with the square of the stroke's length.
    BezierPath path;
    path.Interpolate(gm->currentLine->points, 0.3f);
    const auto expected = path.GetDrawingPoints2();
    const auto& drawn = gm->currentLine->lineRenderer->positions();
    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_EQ(std::memcmp(drawn.data(), expected.data(), drawn.size() * sizeof(Vector3)), 0);
    engine::InputFeed::ReleaseMouse(0, ScreenOf({0, 0}));
    world_.Step();
    EXPECT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(ShapeHistory()->GetPoolSize(), 1);
}

// Nothing here sets GameManager::interactable, so the test depends on it being false after SetUp.
// Drag cannot be used, because it turns the flag on.
TEST_F(LineTest, APressWhileInputIsNotAcceptedDrawsNothing) {
    engine::InputFeed::PressMouse(0, ScreenOf({0, -1}));
    world_.Step();
    engine::InputFeed::ReleaseMouse(0, ScreenOf({0, -1}));
    world_.Step();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(ShapeHistory()->GetPoolSize(), 0);
}

TEST_F(LineTest, APressWithNoShapeOnScreenDoesNothing) {
    // The catalogue has two shapes, so index 7 names none. The handlers are called directly, and
    // each has to return without touching a shape or its contents.
    ShapesManager::instance->lastSelectedShape = 7;
    gm->LineFeatureOnClickBegan();
    EXPECT_EQ(gm->currentLine, nullptr);
    gm->LineFeatureOnClickReleased();
    gm->StampFeatureOnClickBegan();
    gm->FillFeatureOnClickBegan();
    // The index is put back before a frame runs, so that the handlers called above are the ones
    // tested with the bad index, not the rest of the scene.
    ShapesManager::instance->lastSelectedShape = 0;
    world_.Step();
    EXPECT_TRUE(Drawn().empty());
}

// A pinch that starts while a finger draws: on a phone (touches) and on a desktop touch screen
// (the first finger also drives the mouse), late or at once.
struct PinchCase {
    // When false, each event of the first finger is fed twice, as a touch and as a mouse event, so
    // the stroke may have been begun through the mouse.
    bool phone;
    // With 0 the second finger lands in the frame after the first. With 6 the stroke already has
    // well over three points and would be kept by a normal release, so it has to be withdrawn on
    // purpose.
    int framesBeforeSecondFinger;
};

class SecondFingerTest : public LineTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(SecondFingerTest, ASecondFingerTakesTheStrokeAwayAndLeavesTheHistoryAsItWas) {
    const PinchCase pinch = GetParam();
    Select("Marker", "Red");
    // One stroke drawn and undone: redo could bring it back, and must still be able to after.
    Stroke({-1, 1});
    ShapeHistory()->UnDo();
    ASSERT_EQ(ShapeHistory()->GetPoolSize(), 1);
    // Drawn counts hidden strokes too, so this is 1 for the undone stroke, not 0.
    const auto before = Drawn().size();
    // The platform changes after the first stroke is drawn, because the Stroke helper works with
    // the mouse.
    engine::Input::SetMobilePlatform(pinch.phone);
    GameManager::interactable = true;

    const auto first = ScreenOf({0, -1});
    engine::InputFeed::TouchBegin(0, first);
    if (!pinch.phone) engine::InputFeed::PressMouse(0, first);
    world_.Step();
    for (int i = 1; i <= pinch.framesBeforeSecondFinger; ++i) {
        const auto at = ScreenOf({0.1f * static_cast<float>(i), -1});
        engine::InputFeed::TouchMove(0, at);
        if (!pinch.phone) engine::InputFeed::MoveMouse(at);
        world_.Step();
    }
    engine::InputFeed::TouchBegin(1, ScreenOf({1, -1}));
    world_.Step();
    // The stroke has to be gone in the very frame the second finger lands, while both fingers are
    // still down.
    EXPECT_EQ(gm->currentLine, nullptr);
    engine::InputFeed::TouchEnd(1, ScreenOf({1, -1}));
    engine::InputFeed::TouchEnd(0, first);
    if (!pinch.phone) engine::InputFeed::ReleaseMouse(0, first);
    world_.Step(2);

    EXPECT_EQ(Drawn().size(), before) << "nothing of the first finger's stroke stays";
    EXPECT_EQ(ShapeHistory()->GetPoolSize(), 1);
    ShapeHistory()->Redo();
    // Recording a new step ends the redo, so this fails if the withdrawn stroke was added to the
    // history even for a moment. The undo moved the pointer below 0 and the redo brings it back.
    EXPECT_EQ(ShapeHistory()->pointer, 0) << "the undone stroke can still come back";
}

INSTANTIATE_TEST_SUITE_P(Pinches, SecondFingerTest,
                         ::testing::Values(PinchCase{true, 0}, PinchCase{true, 6}, PinchCase{false, 6}));

// No mouse event is fed here, so the touches alone must begin, extend and finish the stroke.
TEST_F(LineTest, AFingerDrawsAndLiftsAStrokeOnAPhone) {
    engine::Input::SetMobilePlatform(true);
    GameManager::interactable = true;
    engine::InputFeed::TouchBegin(0, ScreenOf({-1, -1}));
    world_.Step();
    for (int i = 1; i <= 5; ++i) {
        engine::InputFeed::TouchMove(0, ScreenOf({-1 + 0.2f * static_cast<float>(i), -1}));
        world_.Step();
    }
    engine::InputFeed::TouchEnd(0, ScreenOf({0, -1}));
    world_.Step(2);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->GetComponent<Line>(), nullptr);
    // The renderer holds vertices of the smoothed curve, not recorded points, so their number is
    // checked by a lower bound.
    EXPECT_GT(Renderer(drawn[0])->positionCount(), 5);
    EXPECT_EQ(gm->currentLine, nullptr);
}

}  // namespace
}  // namespace strokes_test
