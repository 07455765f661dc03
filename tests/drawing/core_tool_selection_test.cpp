// Tool, content and thickness selection: the shared content index across tools, the icons,
// thickness only for line tools, the swatches' colours, exactly one highlighted content, the
// hand tool's drag flag and the brush-size panel.

#include "drawing/camera_drag.h"
#include "drawing/game_manager.h"
#include "drawing/thickness_size.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "drawing_fixture.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

// A content without an Animator counts as not highlighted, so it adds nothing to the total in
// HighlightedCount.
bool Highlighted(const Transform* content) {
    auto* animator = content->GetComponent<Animator>();
    return animator && animator->GetBool("RunScale");
}

// Comparing the returned pointers checks that two places share the same sprite object, not merely
// that they look alike. The content must have an Image.
std::shared_ptr<Sprite> PictureOf(const Transform* content) { return content->GetComponent<Image>()->sprite; }

class ToolSelectionTest : public DrawingTest {
protected:
    void SetUp() override { OpenGame(); }

    // The tool is tapped first because the contents of a tool that is not selected are inactive,
    // and Tap needs an active object. The index must lie within that tool's contents.
    void SelectContent(const std::string& tool, int index) {
        Tap(tool);
        Tap(ToolNamed(tool).contents[static_cast<std::size_t>(index)]->gameObject()->name);
    }

    // Every content button of every tool that is highlighted.
    int HighlightedCount() {
        // Hidden contents are counted too. A highlight left behind on a tool the user has moved
        // away from therefore makes the total 2, although only one would be seen on screen.
        int count = 0;
        for (const auto& tool : Manager().tools) {
            for (const auto& content : tool->contents) count += Highlighted(content) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ToolSelectionTest, TheScreenOpensOnThePencilWithItsFirstColourShown) {
    auto& pencil = ToolNamed("Pencil");
    EXPECT_EQ(Manager().currentTool.get(), &pencil);
    EXPECT_TRUE(pencil.GetComponent<Animator>()->GetBool("RunScale"));
    // Eleven contents give valid indices 0 to 10. The size is asserted before the list is indexed,
    // so a short list stops the test here.
    ASSERT_EQ(pencil.contents.size(), 11u);
    EXPECT_EQ(Manager().currentToolContent.get(), pencil.contents[0]->GetComponent<ToolContent>());
    EXPECT_TRUE(pencil.contents[0]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(ToolNamed("Crayon").contents[0]->gameObject()->activeInHierarchy());
    EXPECT_EQ(HighlightedCount(), 1);
    world.Step();
    EXPECT_NE(pencil.contents[0]->Find("Selected"), nullptr);
    EXPECT_TRUE(pencil.contents[0]->Find("Selected")->gameObject()->activeSelf());
    EXPECT_FALSE(pencil.contents[1]->Find("Selected")->gameObject()->activeSelf());
    // Every tool button carries the picture of its own content at the shared index.
    EXPECT_EQ(ToolNamed("Crayon").toolImage->sprite, PictureOf(ToolNamed("Crayon").contents[0]));
}

TEST_F(ToolSelectionTest, TheSharedIndexCarriesAColourPositionFromToolToTool) {
    SelectContent("Pencil", 5);
    Tap("Crayon");
    auto& crayon = ToolNamed("Crayon");
    EXPECT_EQ(Tool::selectedContentIndex, 5);
    EXPECT_EQ(Manager().currentToolContent.get(), crayon.contents[5]->GetComponent<ToolContent>());
    EXPECT_EQ(crayon.toolImage->sprite, PictureOf(crayon.contents[5]));
    // The pencil is no longer the current tool, yet its button must keep the picture for index 5.
    EXPECT_EQ(ToolNamed("Pencil").toolImage->sprite, PictureOf(ToolNamed("Pencil").contents[5]));
    EXPECT_EQ(Manager().currentCursorSprite, PictureOf(crayon.contents[5]));
}

TEST_F(ToolSelectionTest, AToolWithFewerContentsTakesItsLastAndTheIndexFollows) {
    SelectContent("Pencil", 9);
    Tap("StampTool");
    auto& stamp = ToolNamed("StampTool");
    // The stamp tool's last content is at index 7, so the 9 carried over from the pencil is
    // lowered to 7. The lowered value is written back to the shared index, so the 9 is lost to the
    // next tool as well.
    EXPECT_EQ(Tool::selectedContentIndex, 7);
    EXPECT_EQ(Manager().currentToolContent.get(), stamp.contents[7]->GetComponent<ToolContent>());
}

TEST_F(ToolSelectionTest, ExactlyOneContentIsHighlightedWhateverTheOrderOfSteps) {
    SelectContent("Pencil", 5);
    SelectContent("Crayon", 3);
    // The shared index went to 5 with the pencil and then to 3 with the crayon, so coming back
    // must light the pencil's content 3 and put out its old 5.
    Tap("Pencil");
    EXPECT_EQ(HighlightedCount(), 1);
    EXPECT_TRUE(Highlighted(ToolNamed("Pencil").contents[3]));
    // The hand tool lies between two visits to the pencil, then the bucket moves the index to 8.
    // Neither detour may leave the pencil's content 3 lit beside its content 8.
    Tap("Hand");
    Tap("Pencil");
    SelectContent("Bucket", 8);
    Tap("Pencil");
    EXPECT_EQ(HighlightedCount(), 1);
    EXPECT_TRUE(Highlighted(ToolNamed("Pencil").contents[8]));
}

TEST_F(ToolSelectionTest, ThicknessChangesOnlyWithALineTool) {
    // The panel starts hidden, so it is opened before its size buttons are looked up and tapped.
    Tap("OpenCloseBrushSizeBanner");
    auto* thin = world.Find("ThicknessSizeEvent-1")->GetComponent<ThicknessSize>();
    auto* thick = world.Find("ThicknessSizeEvent-4")->GetComponent<ThicknessSize>();
    Tap("StampTool");
    Tap("ThicknessSizeEvent-4");
    EXPECT_NE(Manager().currentThickness.get(), thick);
    Tap("Bucket");
    Tap("ThicknessSizeEvent-1");
    EXPECT_NE(Manager().currentThickness.get(), thin);
    // The same tap on size 4 that did nothing with the stamp tool is repeated with a line tool.
    // Its success shows that the earlier refusal came from the tool and not from a dead button.
    Tap("Brush");
    Tap("ThicknessSizeEvent-4");
    EXPECT_EQ(Manager().currentThickness.get(), thick);
}

TEST_F(ToolSelectionTest, SwatchesTakeTheContentColourAndTheSelectedOneIsHalfSeen) {
    Tap("OpenCloseBrushSizeBanner");
    Tap("ThicknessSizeEvent-3");
    SelectContent("Pencil", 3);
    const Color chosen = ToolNamed("Pencil").contents[3]->GetComponent<ToolContent>()->FirstColor();
    for (int i = 1; i <= 4; ++i) {
        const Color swatch =
            world.Find("ThicknessSizeEvent-" + std::to_string(i))->GetComponent<Image>()->color;
        // Red, green and blue come from the content, and only alpha tells the swatches apart: 0.5
        // for the selected size 3, and 1 for sizes 1, 2 and 4.
        EXPECT_EQ(swatch, Color(chosen.r, chosen.g, chosen.b, i == 3 ? 0.5f : 1)) << i;
    }
}

TEST_F(ToolSelectionTest, WithoutASelectedThicknessTheSwatchesAreStillColoured) {
    // With no size selected there is none to draw at half alpha, so even the first swatch must
    // come out at alpha 1, and the missing selection must not stop the colouring.
    Manager().currentThickness = nullptr;
    SelectContent("Pencil", 2);
    const Color chosen = ToolNamed("Pencil").contents[2]->GetComponent<ToolContent>()->FirstColor();
    EXPECT_EQ(Manager().thicknessSizeImages.front()->color, Color(chosen.r, chosen.g, chosen.b, 1));
}

TEST_F(ToolSelectionTest, OnlyTheHandToolTurnsOnTheCameraDrag) {
    Tap("Hand");
    EXPECT_TRUE(CameraDrag::isRunning);
    EXPECT_EQ(Manager().currentCursorSprite, ToolNamed("Hand").toolImage->sprite);
    Tap("Marker");
    EXPECT_FALSE(CameraDrag::isRunning);
}

TEST_F(ToolSelectionTest, TheBrushSizePanelStartsHiddenAndItsButtonToggles) {
    // Find returns null for an inactive object, so null here means hidden, not destroyed: the next
    // tap brings the same name back.
    EXPECT_EQ(world.Find("BrushSizeBanner"), nullptr);
    Tap("OpenCloseBrushSizeBanner");
    EXPECT_NE(world.Find("BrushSizeBanner"), nullptr);
    Tap("OpenCloseBrushSizeBanner");
    EXPECT_EQ(world.Find("BrushSizeBanner"), nullptr);
}

TEST_F(ToolSelectionTest, ContentButtonsReachTheControllerThroughTheirOwnClick) {
    Tap("Crayon");
    Tap("Green");
    EXPECT_EQ(Manager().currentToolContent->gameObject()->name, "Green");
    EXPECT_EQ(Tool::selectedContentIndex, 3);
}

// This fixture does not open the screen in SetUp, which lets a test set the shared index before
// the starting tool reads it.
class ToolStartTest : public DrawingTest {};

TEST_F(ToolStartTest, TheSharedIndexIsBroughtIntoTheStartingToolsContents) {
    // 14 lies beyond the pencil's eleven contents, so opening must bring it down to 10, the last
    // of them.
    Tool::selectedContentIndex = 14;
    OpenGame();
    auto& pencil = ToolNamed("Pencil");
    EXPECT_EQ(Tool::selectedContentIndex, 10);
    ASSERT_NE(Manager().currentToolContent.get(), nullptr);
    EXPECT_EQ(Manager().currentToolContent.get(), pencil.contents[10]->GetComponent<ToolContent>());
    EXPECT_TRUE(Highlighted(pencil.contents[10]));
}

TEST_F(ToolStartTest, TheIndexKeepsItsValueAcrossVisits) {
    OpenGame();
    Tap("Pencil");
    Tap("Purple");
    // Loading the scene again builds new tools, but the index is static and keeps the 6 that
    // "Purple" gave it.
    world.Load("Game");
    world.Step(2);
    EXPECT_EQ(Tool::selectedContentIndex, 6);
    EXPECT_EQ(Manager().currentToolContent->gameObject()->name, "Purple");
}

}  // namespace
}  // namespace drawing_testing
