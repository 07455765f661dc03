// Stamps and fills: tilt, place and colour of a stamp; the fill's repeat rule, sorting orders and
// colour transition; presses on the line art or outside every part.

#include <gtest/gtest.h>

#include <set>

#include "strokes_screen.h"

namespace strokes_test {
namespace {

using StampFillTest = StrokesScreen;

engine::SpriteRenderer* Sprite(engine::GameObject* object) {
    return object->GetComponent<engine::SpriteRenderer>();
}

TEST_F(StampFillTest, AStampPrintsTheContentPictureTiltedAtThePress) {
    Select("StampTool", "Blue");
    Tap({1.5f, -2});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* stamp = drawn[0];
    EXPECT_EQ(stamp->name, "Stamp");
    EXPECT_NEAR(stamp->transform()->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(stamp->transform()->position().y, -2, 1e-4f);
    // A stamp takes its picture from the content's Image component and its tint from the content's
    // colour, so both must be there.
    EXPECT_EQ(Sprite(stamp)->sprite, Get<engine::Image>("Blue")->sprite);
    EXPECT_EQ(Sprite(stamp)->color, Color::blue());
    EXPECT_EQ(Sprite(stamp)->sortingOrder, 1);
    ASSERT_EQ(ShapeHistory()->GetPoolSize(), 1);
    EXPECT_EQ(ShapeHistory()->pool[0]->type, History::Element::EType::Object);
    EXPECT_EQ(ShapeHistory()->pool[0]->sortingOrder, 1);
}

TEST_F(StampFillTest, StampsTiltByWholeDegreesFromMinusFifteenToFourteen) {
    Select("StampTool", "Red");
    std::set<int> tilts;
    for (int i = 0; i < 300; ++i) {
        // The handler is called directly, without input or frames between, since the tilt does not
        // depend on where the press is. Each call adds a stamp, and the newest is read.
        gm->StampFeatureOnClickBegan();
        float z = Drawn().back()->transform()->eulerAngles().z;
        // Euler angles are read back from 0 to 360, so a tilt of -15 arrives as 345 and becomes
        // -15 again here.
        if (z > 180) z -= 360;
        const int degrees = static_cast<int>(std::lround(z));
        EXPECT_NEAR(z, static_cast<float>(degrees), 1e-3f);
        tilts.insert(degrees);
    }
    // The set is ordered, so its first and last elements are the smallest and the largest tilt.
    // The 300 stamps give both ends ample chance to come up.
    EXPECT_EQ(*tilts.begin(), -15);
    EXPECT_EQ(*tilts.rbegin(), 14);
}

TEST_F(StampFillTest, AContentWithoutColourPrintsInTheTemplateColourButFillsWithItsFirstColour) {
    // The flag concerns stamps alone: the stamp keeps the white of its template, while a fill has
    // no picture to show and uses the content's colour regardless.
    Get<ToolContent>("Red")->applyColor = false;
    Select("StampTool", "Red");
    Tap({1, -2.5f});
    EXPECT_EQ(Sprite(Drawn().at(0))->color, Color::white());
    Fill("Q", "Red");
    EXPECT_EQ(Part("Q")->targetColor, Color::red());
}

TEST_F(StampFillTest, AStampAtThePicturesEdgeIsPrintedAndUndone) {
    Select("StampTool", "Red");
    Tap({-4.99f, 4.99f});
    Tap({4.99f, -4.99f});
    ASSERT_EQ(Drawn().size(), 2u);
    ShapeHistory()->UnDo();
    ShapeHistory()->UnDo();
    EXPECT_FALSE(Drawn().at(0)->activeSelf());
    // Both steps are undone, so nothing is left to undo and the button goes off. The stamps
    // themselves are hidden, not destroyed, which is why Drawn still finds them.
    EXPECT_FALSE(UndoEnabled());
}

TEST_F(StampFillTest, FillingThePartTheLastStepFilledWithTheSameColourRecordsNothing) {
    Fill("P", "Red");
    Fill("P", "Red");
    ASSERT_EQ(ShapeHistory()->GetPoolSize(), 1);
    // One undo leads straight back to white. Had the second fill been recorded, the part would
    // still be red here.
    ShapeHistory()->UnDo();
    EXPECT_EQ(Part("P")->targetColor, Color::white());
}

TEST_F(StampFillTest, RefillingAfterAnotherPartIsANewStepThatLiftsThePart) {
    Fill("P", "Red");
    Fill("Q", "Blue");
    Select("Pencil", "Red");
    Stroke({-3, -0.5f});
    const int strokeOrder = Contents()->currentSortingOrder;
    // P is red already, but the last step is a stroke and not a fill of P, so this counts as a new
    // step. It has a visible effect, because it lifts P above the stroke.
    Fill("P", "Red");
    ASSERT_EQ(ShapeHistory()->GetPoolSize(), 4);
    EXPECT_EQ(PartSprite("P")->sortingOrder, strokeOrder + 1);
    EXPECT_EQ(ShapeHistory()->pool[3]->type, History::Element::EType::Color);
}

TEST_F(StampFillTest, AFillCoversTheStrokesDrawnOnThePartAndUndoGivesBackItsOrder) {
    Select("Pencil", "Blue");
    // The stroke runs from x = -3 to -2.6 at y = 0, inside P, so the part has to rise above it to
    // cover it.
    Stroke({-3, 0});
    const int before = PartSprite("P")->sortingOrder;
    Fill("P", "Red");
    const int strokeOrder = Drawn().at(0)->GetComponent<engine::LineRenderer>()->sortingOrder;
    EXPECT_EQ(PartSprite("P")->sortingOrder, strokeOrder + 1);
    // The new order is kept in three places: on the sprite, in the map by part name, and as the
    // last part order, from which the next stroke is placed.
    EXPECT_EQ(Contents()->shapePartsSortingOrder.at("P"), strokeOrder + 1);
    EXPECT_EQ(Contents()->lastPartSortingOrder, strokeOrder + 1);
    EXPECT_EQ(Contents()->shapePartsColors.at("P"), Color::red());
    ShapeHistory()->UnDo();
    EXPECT_EQ(PartSprite("P")->sortingOrder, before);
    // P has no earlier fill in the history, so undo has to fall back to the colour and order it
    // had at the start.
    EXPECT_EQ(Part("P")->targetColor, Color::white());
}

// Traced: the first stroke has order 1, and both fills take 2, because a fill uses the next order
// without raising the counter. The next stroke then gets 3 and the stamp 4. The parts do not
// overlap, so sharing an order does no harm.
TEST_F(StampFillTest, TwoFillsInARowShareASortingOrderAndTheNextStrokeLiesAboveBoth) {
    Stroke({-3, -3});
    Fill("P", "Red");
    Fill("Q", "Blue");
    EXPECT_EQ(PartSprite("P")->sortingOrder, PartSprite("Q")->sortingOrder);
    Select("Pencil", "Red");
    Stroke({-3, 0});
    EXPECT_EQ(Drawn().back()->GetComponent<engine::LineRenderer>()->sortingOrder,
              PartSprite("Q")->sortingOrder + 1);
    Select("StampTool", "Red");
    Tap({1, -3});
    EXPECT_EQ(Sprite(Drawn().back())->sortingOrder, PartSprite("Q")->sortingOrder + 2);
}

TEST_F(StampFillTest, AFillOnTheLineArtOrOutsideEveryPartDoesNothing) {
    Select("Bucket", "Red");
    Tap({0, 3});   // the outline's collider, no part
    Tap({0, -4});  // no collider
    EXPECT_EQ(ShapeHistory()->GetPoolSize(), 0);
    // A press that fills nothing must also leave the last part order alone, or the next stroke
    // would be lifted for no reason.
    EXPECT_EQ(Contents()->lastPartSortingOrder, 0);
    EXPECT_EQ(gm->cursor, nullptr);
}

TEST_F(StampFillTest, TheColourMovesTowardsTheFillAndSettles) {
    Fill("P", "Red");
    auto* sprite = PartSprite("P");
    const Color early = sprite->color;
    world_.Step();
    const Color later = sprite->color;
    // 7 x frame time of the remaining difference per frame.
    EXPECT_NEAR(later.g, early.g * (1 - 7.0f / 60), 1e-4f);
    EXPECT_GT(later.g, 0);
    EXPECT_EQ(later.r, 1);
    world_.StepSeconds(6);
    // Steps in proportion to the remainder do not land exactly on the target, so the end is judged
    // by SameColor with its threshold and not by equality.
    EXPECT_TRUE(ShapePart::SameColor(sprite->color, Color::red()));
    const Color settled = sprite->color;
    world_.Step();
    EXPECT_EQ(sprite->color.g, settled.g) << "a colour within the threshold no longer moves";
}

TEST_F(StampFillTest, APartFirstShownTakesItsColourAndOrderFromTheDrawingContents) {
    // The values are stored before the second shape has been shown, as when an earlier drawing is
    // opened again.
    Contents(1)->shapePartsColors["P"] = Color::green();
    Contents(1)->shapePartsSortingOrder["P"] = 9;
    gm->NextShape();
    world_.Step();
    EXPECT_EQ(PartSprite("P", 1)->color, Color::green());
    EXPECT_EQ(Part("P", 1)->targetColor, Color::green());
    EXPECT_EQ(PartSprite("P", 1)->sortingOrder, 9);
    // The authored order stays available apart from the restored one: the sprite has 9, while the
    // initial order is still 1.
    EXPECT_EQ(Part("P", 1)->initialSortingOrder, 1);
}

}  // namespace
}  // namespace strokes_test

namespace strokes_test {
namespace {

// The sheet of paper under Shape-1's parts: 8 x 8 units, the bucket's target outside P and Q.
ShapePart* AddPaper() {
    auto* parts = ShapesManager::instance->shapes.at(0)->gameTemplate->transform()->Find("Parts");
    auto* paper = engine::GameObject::Create("Paper", parts);
    auto* sprite = paper->AddComponent<engine::SpriteRenderer>();
    // Four pixels at 0.5 pixels per unit make 8 units, so the paper reaches from -4 to 4 both
    // ways. It gets no collider, so its size comes from the sprite alone.
    sprite->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4), 0.5f);
    // Below 0, this order is under the parts, which start at 1 and 2, and under the strokes, which
    // start at 1.
    sprite->sortingOrder = -5;
    auto* part = paper->AddComponent<ShapePart>();
    part->background = true;
    return part;
}

using PaperTest = StrokesScreen;

TEST_F(StampFillTest, ARefillAfterAnUndoIsANewStepAboveTheStrokesAndEndsTheRedo) {
    Fill("P", "Red");
    Select("Pencil", "Blue");
    Stroke({-2.5f, 0});
    const int strokeOrder = Contents()->currentSortingOrder;
    Fill("P", "Blue");
    ShapeHistory()->UnDo();
    // The undo made P red again, at its old order below the stroke. The step now last done is the
    // stroke, so this red fill is no repeat and takes the place of the undone blue one at index 2.
    Fill("P", "Red");
    ASSERT_EQ(ShapeHistory()->GetPoolSize(), 3);
    EXPECT_EQ(ShapeHistory()->pointer, 2);
    EXPECT_EQ(ShapeHistory()->pool[2]->type, History::Element::EType::Color);
    EXPECT_EQ(ShapeHistory()->pool[2]->color, Color::red());
    EXPECT_EQ(PartSprite("P")->sortingOrder, strokeOrder + 1) << "the part covers the stroke again";
    ShapeHistory()->Redo();
    EXPECT_EQ(Part("P")->targetColor, Color::red()) << "nothing is left to redo";
    ShapeHistory()->UnDo();
    EXPECT_EQ(Part("P")->targetColor, Color::red());
    // Both red fills have the same colour, so the order is what tells them apart: after the undo P
    // is back at the order of its first fill, under the stroke.
    EXPECT_EQ(PartSprite("P")->sortingOrder, ShapeHistory()->pool[0]->sortingOrder);
}

TEST_F(PaperTest, TheBucketOnThePaperOutsideEveryRegionFillsThePageAndLeavesItUnderEverything) {
    ShapePart* paper = AddPaper();
    // A frame lets the new part start before it is used.
    world_.Step();
    auto* sprite = paper->GetComponent<engine::SpriteRenderer>();
    Stroke({-3, 3.5f});
    Fill("P", "Red");
    Select("Bucket", "Blue");
    // The point (0, -3) is on the page but outside P and Q, which end at y = -1.
    Tap({0, -3});
    ASSERT_EQ(ShapeHistory()->GetPoolSize(), 3);
    EXPECT_EQ(ShapeHistory()->pool[2]->transform.get(), paper->transform());
    EXPECT_EQ(paper->targetColor, Color::blue());
    EXPECT_EQ(sprite->sortingOrder, -5) << "the paper stays under the parts and strokes";
    EXPECT_EQ(Part("P")->targetColor, Color::red()) << "a press on a region fills the region only";
    // The page ends at y = 4, so this press hits nothing. The next one is on the page, but the
    // line art lies over it and takes the press without being filled.
    Tap({0, 4.5f});  // past the page
    Tap({0, 3});     // the line art
    EXPECT_EQ(ShapeHistory()->GetPoolSize(), 3);
    ShapeHistory()->UnDo();
    EXPECT_EQ(paper->targetColor, Color::white());
}

TEST_F(PaperTest, TheEraserPaintsThePapersColourWhateverColourIsPicked) {
    ShapePart* paper = AddPaper();
    world_.Step();
    auto* eraser = AddTool("Eraser", Tool::ToolFeature::Line);
    eraser->paintsPaper = true;
    const struct {
        const char* paper;
        Color colour;
    } cases[] = {{"white paper", Color::white()}, {"paper filled blue", Color::blue()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        // The paper is white to begin with, so just the second case needs a fill first.
        if (c.colour != Color::white()) {
            Select("Bucket", "Blue");
            Tap({0, -3});
        }
        gm->currentTool = eraser;
        // Red is picked in both cases, so a stroke in the paper's colour cannot have got it from
        // the content.
        gm->currentToolContent = Get<ToolContent>("Red");
        Stroke({-2.5f, 0});
        auto* stroke = Drawn().back()->GetComponent<engine::LineRenderer>();
        EXPECT_EQ(stroke->startColor(), c.colour);
        // The eraser removes nothing: it adds an ordinary stroke, with its own history step, that
        // covers what lies below.
        EXPECT_EQ(ShapeHistory()->pool.back()->type, History::Element::EType::Object);
    }
    EXPECT_EQ(paper->targetColor, Color::blue());
}

}  // namespace
}  // namespace strokes_test
