// Strokes, stamps and fills on the "Game" scene itself, through its tools and its undo and redo
// buttons.

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/drawing_contents.h"
#include "drawing/game_manager.h"
#include "drawing/history.h"
#include "drawing/paint_line.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_manager.h"
#include "drawing/tool_content.h"
#include "drawing_fixture.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

class StrokesGameTest : public DrawingTest {
protected:
    void SetUp() override {
        OpenGame();
        Manager().NextShape();  // "Apple", with parts
        world.Step();
    }
    // Index 1 is the apple, reached by the single NextShape in SetUp.
    History& ShapeHistory() const { return *Contents(1)->GetComponent<History>(); }
    int DrawnCount() const {
        int count = 0;
        // Destroyed objects can still be in the child list until a later frame, so they are left
        // out of the count.
        for (const auto& child : Contents(1)->gameObject()->children())
            count += child->isMarkedForDestroy() ? 0 : 1;
        return count;
    }
    // Does not skip objects marked for destruction and needs at least one child, so check
    // DrawnCount first.
    GameObject* LastDrawn() const { return Contents(1)->gameObject()->children().back().get(); }
    bool UndoEnabled() const { return world.Find("UndoButton")->GetComponent<Button>()->interactable; }
    // Looks the part up by its path below the shape and dereferences it unchecked, so the name
    // must exist.
    ShapePart& Part(const std::string& name) const {
        auto* shape = ShapesManager::instance->shapes[1]->gameTemplate.get();
        return *shape->transform()->Find("Parts/" + name)->GetComponent<ShapePart>();
    }
};

TEST_F(StrokesGameTest, EveryLineToolDrawsAStrokeThatUndoHidesAndRedoShows) {
    int expected = 0;
    for (const char* tool : {"Pencil", "Crayon", "Brush", "Marker", "DripBrush", "PatternBrush"}) {
        Tap(tool);
        Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
        world.Step();
        // Undo hides a stroke without removing it, so the strokes of earlier tools stay and the
        // count rises by one per tool. The redo at the end of each round matters: a new stroke
        // would otherwise discard the one left undone.
        ASSERT_EQ(DrawnCount(), ++expected) << tool;
        GameObject* stroke = LastDrawn();
        EXPECT_EQ(stroke->name, "Line") << tool;
        EXPECT_GT(stroke->GetComponent<LineRenderer>()->positionCount(), 2) << tool;
        Tap("UndoButton");
        EXPECT_FALSE(stroke->activeSelf()) << tool;
        Tap("RedoClickEvent");
        world.Step();
        EXPECT_TRUE(stroke->activeSelf()) << tool;
    }
    EXPECT_EQ(ShapeHistory().GetPoolSize(), expected);
}

TEST_F(StrokesGameTest, TheDripBrushGrowsDripsThatRunDown) {
    Tap("DripBrush");
    Drag(ScreenOfPart("Left"), ScreenOfPart("Right"), 30);
    world.StepSeconds(1);
    const auto drips = LastDrawn()->GetComponentsInChildren<PaintLine>();
    // Without this check the loop would pass on an empty list.
    ASSERT_FALSE(drips.empty());
    for (auto* drip : drips) {
        // World y points up, so a lower second point means the drip runs down, and the equal x
        // below means it runs straight.
        EXPECT_LT(drip->secondPoint.y, drip->firstPoint.y);
        EXPECT_EQ(drip->secondPoint.x, drip->firstPoint.x);
    }
}

TEST_F(StrokesGameTest, ATapOfTheSquareEdgedBrushKeepsTheRedo) {
    Tap("Pencil");
    Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
    Tap("UndoButton");
    Tap("PatternBrush");
    Click(ScreenOfPart("Left"));
    world.Step();
    EXPECT_EQ(ShapeHistory().GetPoolSize(), 1);
    // A pointer of -1 with one entry in the pool means that everything is undone but can still be
    // redone. The discarded tap must leave both as they were.
    EXPECT_EQ(ShapeHistory().pointer, -1);
    EXPECT_EQ(DrawnCount(), 1);
    Tap("RedoClickEvent");
    EXPECT_TRUE(LastDrawn()->activeSelf());
}

TEST_F(StrokesGameTest, AFillAndAStampAreUndoneInTurn) {
    Tap("Bucket");
    Tap("Red");
    const Color red = world.Find("Red")->GetComponent<ToolContent>()->FirstColor();
    Click(ScreenOfPart("Left"));
    EXPECT_EQ(Part("Left").targetColor, red);
    Tap("StampTool");
    Click(ScreenOfPart("Right"));
    // The fill recolours the part and adds no object, so the stamp is the only thing drawn
    // although the history holds two steps.
    ASSERT_EQ(DrawnCount(), 1);
    EXPECT_EQ(LastDrawn()->name, "Stamp");
    EXPECT_EQ(ShapeHistory().GetPoolSize(), 2);
    Tap("UndoButton");
    EXPECT_FALSE(LastDrawn()->activeSelf());
    Tap("UndoButton");
    EXPECT_EQ(Part("Left").targetColor, Color::white());
    EXPECT_FALSE(UndoEnabled());
    // Redo goes forward from the oldest undone step, so the fill comes back before the stamp.
    Tap("RedoClickEvent");
    EXPECT_EQ(Part("Left").targetColor, red);
}

// Fills, draws and stamps first, so that the sorting orders compared at the end include those of
// real use.
TEST_F(StrokesGameTest, WhatIsDrawnPastThePagesEdgeLiesUnderItsSurround) {
    Tap("Bucket");
    Click(ScreenOfPart("Left"));
    Tap("Pencil");
    Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
    Tap("StampTool");
    Click(ScreenOfPart("Right"));
    world.Step();
    std::vector<SpriteRenderer*> bands;
    for (auto* renderer : FindObjectsOfType<SpriteRenderer>())
        if (renderer->gameObject()->name == "PageSurround") bands.push_back(renderer);
    ASSERT_EQ(bands.size(), 4u);
    const auto covered = [&bands](Vector3 point) {
        // The point takes the band's own z, which reduces the test to x and y; a difference in
        // depth would otherwise count as uncovered.
        for (auto* band : bands)
            if (band->bounds().Contains({point.x, point.y, band->bounds().center.z})) return true;
        return false;
    };
    const Bounds page = world.Find("Page")->GetComponent<SpriteRenderer>()->bounds();
    const Vector3 lo = page.min(), hi = page.max(), centre = page.center;
    // One point just outside the middle of each side. The two checks after the loop make sure that
    // the bands leave the page itself open, at its centre and near its upper left corner.
    for (const Vector3 outside : {Vector3{lo.x - 0.05f, centre.y, 0}, Vector3{hi.x + 0.05f, centre.y, 0},
                                  Vector3{centre.x, lo.y - 0.05f, 0}, Vector3{centre.x, hi.y + 0.05f, 0}})
        EXPECT_TRUE(covered(outside)) << outside.x << ", " << outside.y;
    EXPECT_FALSE(covered(centre));
    EXPECT_FALSE(covered({lo.x + 0.3f, hi.y - 0.3f, 0}));

    int highestDrawn = Part("Left").GetComponent<SpriteRenderer>()->sortingOrder;
    for (auto* renderer : Contents(1)->gameObject()->GetComponentsInChildren<Renderer>())
        highestDrawn = std::max(highestDrawn, renderer->sortingOrder);
    // Strictly greater, since an equal order would not settle which of the two is drawn on top.
    for (auto* band : bands) EXPECT_GT(band->sortingOrder, highestDrawn);
}

}  // namespace
}  // namespace drawing_testing
