// The undo history across strokes, stamps and fills: sequences, the undo button, the discarded
// tap that must leave the history untouched, trash, and one history per shape.

#include <gtest/gtest.h>

#include "strokes_screen.h"

namespace strokes_test {
namespace {

using HistoryTest = StrokesScreen;

TEST_F(HistoryTest, ANewStrokeAfterUndosEndsTheUndoneStrokes) {
    Stroke({-3, -1});
    Stroke({-3, -2});
    Stroke({-3, -3});
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 3u);
    History* history = ShapeHistory();
    // The pointer is the index of the newest step in effect, and -1 when there is none. Three
    // strokes put it at 2, and the two undos take it to 0.
    history->UnDo();
    history->UnDo();
    EXPECT_TRUE(drawn[0]->activeSelf());
    EXPECT_FALSE(drawn[1]->activeSelf());
    EXPECT_FALSE(drawn[2]->activeSelf());
    EXPECT_TRUE(UndoEnabled());

    Stroke({-3, 1});
    // Lets the discarded strokes leave the scene. `drawn` holds plain pointers, so afterwards its
    // first entry is the one still used.
    world_.Step();
    const auto after = Drawn();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], drawn[0]);
    // The new stroke cut off entries 1 and 2 and took place 1, so the pool is 2 long and not 4.
    ASSERT_EQ(history->GetPoolSize(), 2);
    EXPECT_EQ(history->pool[0]->transform.get(), drawn[0]->transform());
    EXPECT_EQ(history->pool[1]->transform.get(), after[1]->transform());
    // The pointer is already on the last entry, so there is nothing to bring back and it stays at
    // 1.
    history->Redo();
    EXPECT_EQ(history->pointer, 1);
    EXPECT_TRUE(after[1]->activeSelf());
}

TEST_F(HistoryTest, UndoingTwoFillsWalksBackToWhiteAndTheAuthoredOrder) {
    Stroke({-3, -1});
    Fill("P", "Red");
    const int redOrder = PartSprite("P")->sortingOrder;
    // Fill leaves another tool in hand, so the pencil is picked again before the next stroke.
    Select("Pencil", "Red");
    Stroke({-3, -1});
    Fill("P", "Blue");
    EXPECT_EQ(Part("P")->targetColor, Color::blue());
    EXPECT_GT(PartSprite("P")->sortingOrder, redOrder);

    History* history = ShapeHistory();
    // The pool holds stroke, red fill, stroke, blue fill. Undoing the last one must look past the
    // stroke to the red fill and restore its colour and order, not the part's original white.
    history->UnDo();  // the blue fill
    EXPECT_EQ(Part("P")->targetColor, Color::red());
    EXPECT_EQ(PartSprite("P")->sortingOrder, redOrder);
    history->UnDo();  // the second stroke
    history->UnDo();  // the red fill
    EXPECT_EQ(Part("P")->targetColor, Color::white());
    // With no earlier fill of this part left, it goes back to the order it was authored with.
    EXPECT_EQ(PartSprite("P")->sortingOrder, 1);
    history->UnDo();  // the first stroke
    EXPECT_FALSE(UndoEnabled());
    // The part tables keep the newest fill.
    EXPECT_EQ(Contents()->shapePartsColors.at("P"), Color::blue());
}

TEST_F(HistoryTest, UndoAndRedoCrossAFillAndAStroke) {
    Fill("P", "Red");
    Select("Pencil", "Blue");
    Stroke({-3, 0});
    auto* stroke = Drawn().at(0);
    History* history = ShapeHistory();
    history->UnDo();
    EXPECT_FALSE(stroke->activeSelf());
    history->UnDo();
    EXPECT_EQ(Part("P")->targetColor, Color::white());
    EXPECT_FALSE(UndoEnabled());
    history->Redo();
    EXPECT_EQ(Part("P")->targetColor, Color::red());
    EXPECT_TRUE(UndoEnabled());
    history->Redo();
    EXPECT_TRUE(stroke->activeSelf());
    // The stroke must return at the order recorded with its step, or it could reappear at a
    // different depth among the later drawings.
    EXPECT_EQ(stroke->GetComponent<engine::LineRenderer>()->sortingOrder, history->pool[1]->sortingOrder);
}

TEST_F(HistoryTest, UndoAndRedoWithNothingToDoChangeNothing) {
    History* history = ShapeHistory();
    history->UnDo();
    history->Redo();
    EXPECT_EQ(history->pointer, -1);
    EXPECT_FALSE(UndoEnabled());
    Stroke({0, -1});
    history->Redo();
    EXPECT_EQ(history->pointer, 0);
    // One step is undone twice and then redone twice. The pointer has to stop at -1 and at the
    // last index; if it ran past either end, the next call in the other direction would seem to do
    // nothing.
    history->UnDo();
    history->UnDo();
    EXPECT_EQ(history->pointer, -1);
    history->Redo();
    history->Redo();
    EXPECT_EQ(history->pointer, 0);
    EXPECT_EQ(history->GetPoolSize(), 1);
    EXPECT_TRUE(Drawn().at(0)->activeSelf());
}

// A tap that a square-edged tool discards must not end the steps that redo could bring back.
TEST_F(HistoryTest, ADiscardedTapKeepsTheUndoneStepsAndTheRedo) {
    Stroke({-3, -1});
    Stroke({-3, -2});
    History* history = ShapeHistory();
    history->UnDo();
    const auto drawn = Drawn();
    // The sorting counter is compared as well, because a discarded tap must not use up an order.
    const int order = Contents()->currentSortingOrder;

    Select("Marker", "Red");
    Tap({1, -1});
    world_.Step();
    // Compares the object pointers themselves, so a stroke that was destroyed and replaced would
    // be noticed.
    EXPECT_EQ(Drawn(), drawn) << "the hidden stroke is still there and no tap was left";
    EXPECT_EQ(history->GetPoolSize(), 2);
    EXPECT_EQ(history->pointer, 0);
    EXPECT_TRUE(UndoEnabled());
    EXPECT_EQ(Contents()->currentSortingOrder, order);

    history->Redo();
    EXPECT_TRUE(drawn[1]->activeSelf());
    EXPECT_EQ(history->pointer, 1);
}

TEST_F(HistoryTest, ADiscardedTapOnAnEmptyHistoryLeavesTheButtonDisabled) {
    Select("Marker", "Red");
    Tap({1, -1});
    EXPECT_EQ(ShapeHistory()->GetPoolSize(), 0);
    EXPECT_EQ(ShapeHistory()->pointer, -1);
    EXPECT_FALSE(UndoEnabled());
}

TEST_F(HistoryTest, AStrokeOfASquareEdgedToolIsRecordedOnceItIsMoreThanATap) {
    Stroke({-3, -1});
    History* history = ShapeHistory();
    history->UnDo();
    Select("Marker", "Red");
    Stroke({-3, 1}, 3);
    world_.Step();
    // The undone stroke is dropped once the new one is long enough to be kept, so the pool goes
    // from one entry to one entry and the pointer from -1 to 0.
    ASSERT_EQ(history->GetPoolSize(), 1);
    EXPECT_EQ(history->pointer, 0);
    EXPECT_EQ(Drawn().size(), 1u) << "the undone stroke ended with the new one";
}

TEST_F(HistoryTest, TrashEmptiesTheHistoryAndDisablesUndo) {
    Stroke({-3, -1});
    Fill("Q", "Blue");
    gm->CleanCurrentShapeScreen();
    world_.Step();
    EXPECT_EQ(ShapeHistory()->GetPoolSize(), 0);
    EXPECT_FALSE(UndoEnabled());
    // An undo after the trash must find nothing: neither the stroke nor the fill may come back.
    ShapeHistory()->UnDo();
    EXPECT_EQ(ShapeHistory()->pointer, -1);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(Part("Q")->targetColor, Color::white());
}

TEST_F(HistoryTest, EachShapeKeepsItsOwnHistory) {
    Stroke({-3, -1});
    Fill("P", "Red");
    gm->NextShape();
    world_.Step();
    // The search finds active objects, so the other shape's history has to be inactive while this
    // one is on screen.
    EXPECT_EQ(engine::FindObjectOfType<History>(), ShapeHistory(1))
        << "only the shape on screen has an active history";
    Select("Pencil", "Blue");
    Stroke({-3, -2});
    Fill("P", "Blue");
    EXPECT_EQ(ShapeHistory(1)->GetPoolSize(), 2);
    ShapeHistory(1)->UnDo();
    ShapeHistory(1)->UnDo();
    EXPECT_EQ(Part("P", 1)->targetColor, Color::white());
    EXPECT_EQ(Part("P", 0)->targetColor, Color::red());
    // Two undos on the second shape leave the first with both of its steps in effect, so its
    // pointer is still 1.
    EXPECT_EQ(ShapeHistory(0)->pointer, 1);
    EXPECT_TRUE(Drawn(0).at(0)->activeSelf());

    gm->PreviousShape();
    world_.Step();
    EXPECT_TRUE(UndoEnabled()) << "the button follows the shape on screen";
    EXPECT_EQ(ShapeHistory(1)->pointer, -1);
}

TEST_F(HistoryTest, UndoOrRedoOfADestroyedObjectDoesNotCrash) {
    Stroke({-3, -1});
    engine::Destroy(Drawn().at(0));
    world_.Step();
    // The step outlives the object it refers to. Undo and redo still move the pointer, to -1 and
    // back to 0, though there is no stroke left to hide or show.
    ShapeHistory()->UnDo();
    ShapeHistory()->Redo();
    EXPECT_EQ(ShapeHistory()->pointer, 0);
}

TEST_F(HistoryTest, TheEarlierStepIsTheNewestOfTheSameKindForTheSameObject) {
    Fill("P", "Red");
    Fill("Q", "Blue");
    Select("Pencil", "Red");
    Stroke({-3, -1});
    Fill("P", "Blue");
    History* history = ShapeHistory();
    ASSERT_EQ(history->GetPoolSize(), 4);
    const History::Element& newest = *history->pool[3];
    // The search runs down from the given index. From 2 it passes the stroke and the fill of Q and
    // stops at P's red fill.
    EXPECT_EQ(history->getPreviousElementOf(newest, 2), history->pool[0]);
    // The start index is included, so starting at the step's own index returns the step itself. To
    // find the one before it, start one lower.
    EXPECT_EQ(history->getPreviousElementOf(newest, 3), history->pool[3]);
    EXPECT_EQ(history->getPreviousElementOf(*history->pool[1], 0), nullptr);
    // Indices outside the pool, here -1 and 4 for four entries, give null.
    EXPECT_EQ(history->getPreviousElementOf(newest, -1), nullptr);
    EXPECT_EQ(history->getPreviousElementOf(newest, 4), nullptr);
}

}  // namespace
}  // namespace strokes_test
