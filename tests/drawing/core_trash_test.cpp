// The trash command: after "YesButton" every part is opaque white with its authored sorting
// order, the history is empty, no stroke or stamp is left and both counters are 0; "NoButton"
// keeps the drawing. Print changes nothing but the log.

#include "drawing/confirm_dialog.h"
#include "drawing/drawing_contents.h"
#include "drawing/game_manager.h"
#include "drawing/history.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_manager.h"
#include "drawing/tool.h"
#include "drawing_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

class TrashTest : public DrawingTest {
protected:
    void SetUp() override {
        OpenGame();
        Manager().NextShape();  // "Apple", with parts
        world.Step();
    }
    Transform* Part(const std::string& name) {
        auto* shape = ShapesManager::instance->shapes[1]->gameTemplate.get();
        return shape->transform()->Find("Parts/" + name);
    }
    // A fill of the left part and a stroke across the picture.
    void Colour() {
        Tap("Bucket");
        Tap("Blue");
        Click(ScreenOfPart("Left"));
        Tap("Marker");
        Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
        world.StepSeconds(1);
    }
    // The answer turns drawing input on, and the release of its own tap turns it off again (as
    // every release does); what counts is that the next stroke on the picture draws.
    void ExpectDrawingInputOn() {
        const int strokes = Contents(1)->transform()->childCount();
        Tap("Pencil");
        Drag(Middle(), Middle() + Vector2{100, 50});
        world.Step();
        EXPECT_EQ(Contents(1)->transform()->childCount(), strokes + 1) << "a stroke after the answer draws";
    }
    void AnswerTrash(const std::string& answer) {
        Tap("ShowTrashConfirmDialog");
        ASSERT_NE(world.Find("TrashConfirmBody"), nullptr);
        EXPECT_FALSE(GameManager::interactable);
        Tap(answer);
    }
};

TEST_F(TrashTest, YesLeavesTheShapeAsAuthored) {
    const int authored = Part("Left")->GetComponent<SpriteRenderer>()->sortingOrder;
    Colour();
    auto* contents = Contents(1);
    ASSERT_GT(contents->transform()->childCount(), 0);
    ASSERT_NE(Part("Left")->GetComponent<SpriteRenderer>()->color, Color::white());
    AnswerTrash("YesButton");
    world.Step();
    EXPECT_TRUE(world.Logged(LogType::Log, "Trash Confirm Dialog : Yes button clicked"));
    EXPECT_EQ(contents->transform()->childCount(), 0);
    for (const char* name : {"Left", "Right"}) {
        auto* renderer = Part(name)->GetComponent<SpriteRenderer>();
        EXPECT_EQ(renderer->color, Color::white()) << name;
        EXPECT_EQ(Part(name)->GetComponent<ShapePart>()->targetColor, Color::white()) << name;
        EXPECT_EQ(contents->shapePartsColors.at(name), Color::white()) << name;
        EXPECT_EQ(contents->shapePartsSortingOrder.at(name), renderer->sortingOrder) << name;
    }
    EXPECT_EQ(Part("Left")->GetComponent<SpriteRenderer>()->sortingOrder, authored);
    EXPECT_EQ(contents->currentSortingOrder, 0);
    EXPECT_EQ(contents->lastPartSortingOrder, 0);
    auto* history = contents->GetComponent<History>();
    EXPECT_EQ(history->GetPoolSize(), 0);
    EXPECT_FALSE(world.Find("UndoButton")->GetComponent<Button>()->interactable);
    EXPECT_EQ(world.Find("TrashConfirmBody"), nullptr);
    ExpectDrawingInputOn();
}

TEST_F(TrashTest, NoKeepsTheDrawingAndTurnsInputOn) {
    Colour();
    const int strokes = Contents(1)->transform()->childCount();
    AnswerTrash("NoButton");
    world.Step();
    EXPECT_EQ(Contents(1)->transform()->childCount(), strokes);
    EXPECT_NE(Part("Left")->GetComponent<SpriteRenderer>()->color, Color::white());
    EXPECT_EQ(world.Find("TrashConfirmBody"), nullptr);
    ExpectDrawingInputOn();
}

TEST_F(TrashTest, CleaningAllShapesLeavesEveryDrawingEmpty) {
    Colour();
    Manager().NextShape();
    world.Step();
    Tap("Pencil");
    Drag(Middle(), Middle() + Vector2{100, 50});
    Manager().CleanShapes();
    world.Step();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Contents(i)->transform()->childCount(), 0) << i;
        EXPECT_EQ(Contents(i)->GetComponent<History>()->GetPoolSize(), 0) << i;
    }
}

TEST_F(TrashTest, PrintLogsThatItNeedsTheWebBuildAndChangesNothing) {
    Colour();
    const int strokes = Contents(1)->transform()->childCount();
    Tap("PrintClickEvent");
    world.Step();
    EXPECT_TRUE(
        world.Logged(LogType::Error,
                     "Print feature works only in the online web application, \nyou need to export your web "
                     "application and deploy it online to your server and test"));
    EXPECT_EQ(Contents(1)->transform()->childCount(), strokes);
    EXPECT_EQ(Manager().currentTool->gameObject()->name, "Marker");
}

}  // namespace
}  // namespace drawing_testing
