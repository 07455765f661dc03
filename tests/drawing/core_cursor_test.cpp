// The cursor: it follows the pointer in every frame, shrinks while pressed, and shows the arrow
// or the current tool's picture; on a phone it follows the first finger.

#include "drawing/game_manager.h"
#include "drawing/tool.h"
#include "drawing_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

// The cursor is one object with its own picture and a child named Shadow that has a second one.
// The two can differ, so the tests read them separately.
class CursorTest : public DrawingTest {
protected:
    void SetUp() override { OpenGame(); }
    GameObject& Cursor() { return *world.Find("Cursor"); }
    SpriteRenderer& Picture() { return *Cursor().GetComponent<SpriteRenderer>(); }
    SpriteRenderer& Shadow() { return *Cursor().transform()->Find("Shadow")->GetComponent<SpriteRenderer>(); }
    // Gives the place where the cursor should be for a screen point. The conversion uses the main
    // camera, not the drawing camera, and z is set to 0 because the cursor stays in that plane
    // whatever depth the camera returns.
    static Vector3 WorldOf(Vector2 screen) {
        Vector3 world = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
        world.z = 0;
        return world;
    }
};

TEST_F(CursorTest, FollowsThePointerInEveryFrameEvenWithoutInput) {
    // The game does not accept input yet at this point, which is the condition under test: the
    // cursor must follow the pointer all the same.
    ASSERT_FALSE(GameManager::interactable);
    MoveTo({100, 900});
    EXPECT_EQ(Cursor().transform()->position(), WorldOf({100, 900}));
    MoveTo({650, 300});
    EXPECT_EQ(Cursor().transform()->position(), WorldOf({650, 300}));
}

TEST_F(CursorTest, ShowsTheArrowAtStartAndTheToolOverTheDrawingArea) {
    EXPECT_EQ(Picture().sprite, Manager().arrowSprite);
    EXPECT_EQ(Shadow().sprite, Manager().arrowSprite);
    EXPECT_NEAR(Cursor().transform()->localEulerAngles().z, 300, 0.01f);
    MoveTo(Middle());
    EXPECT_EQ(Picture().sprite, Manager().currentCursorSprite);
    EXPECT_EQ(Shadow().sprite, Manager().currentCursorSprite);
    // The angle belongs to the tool, so it is read from the current tool instead of being written
    // out as it is for the arrow.
    EXPECT_NEAR(Cursor().transform()->localEulerAngles().z, Manager().currentTool->cursorRotation, 0.01f);
    // Leaving the drawing area must bring the arrow back without a change of tool.
    MoveTo({360, 60});
    EXPECT_EQ(Picture().sprite, Manager().arrowSprite);
}

TEST_F(CursorTest, ShrinksByAFifthWhilePressedAndComesBack) {
    const Vector3 normal = Cursor().transform()->localScale();
    EXPECT_EQ(Manager().cursorDefaultSize, normal);
    // Dividing by 1.2 leaves about 0.83 of the normal size, so a scale of 1 becomes 0.833. The
    // default size is stored, so going back restores it exactly instead of multiplying and picking
    // up a rounding error.
    EXPECT_EQ(Manager().cursorClickSize, normal / 1.2f);
    Manager().SetCursorClickSize();
    EXPECT_EQ(Cursor().transform()->localScale(), normal / 1.2f);
    Manager().SetCursorDefaultSize();
    EXPECT_EQ(Cursor().transform()->localScale(), normal);
}

TEST_F(CursorTest, SetCursorSpriteLeavesTheShadowAlone) {
    // The shadow's sprite is remembered first, because the call changes only the main picture.
    // Code that wants both to change has to set the shadow as well.
    const auto before = Shadow().sprite;
    Manager().SetCursorSprite(Manager().currentCursorSprite);
    EXPECT_EQ(Picture().sprite, Manager().currentCursorSprite);
    EXPECT_EQ(Shadow().sprite, before);
}

TEST_F(CursorTest, OnAPhoneItFollowsTheFirstFingerAndRestsBottomLeftWithoutOne) {
    Input::SetMobilePlatform(true);
    world.Step();
    // With no finger down the position falls back to screen point (0, 0), the bottom left corner.
    EXPECT_EQ(Cursor().transform()->position(), WorldOf({0, 0}));
    InputFeed::TouchBegin(0, {200, 700});
    world.Step();
    EXPECT_EQ(Cursor().transform()->position(), WorldOf({200, 700}));
    InputFeed::TouchEnd(0, {200, 700});
    // Two frames pass after the finger lifts, so the check does not depend on how the frame in
    // which the touch ends is treated.
    world.Step(2);
    EXPECT_EQ(Cursor().transform()->position(), WorldOf({0, 0}));
}

TEST_F(CursorTest, TheDrawingPositionIsTakenThroughTheGivenCamera) {
    MoveTo({360, 640});
    // The result must match the camera passed in, not the main camera that places the cursor. Its
    // z is forced to 0, so only x and y are compared with the camera's own conversion.
    const Vector3 through = Manager().GetCurrentPlatformClickPosition(Manager().drawCamera);
    const Vector3 expected = Manager().drawCamera->ScreenToWorldPoint({360, 640, 0});
    EXPECT_NEAR(through.x, expected.x, 1e-4f);
    EXPECT_NEAR(through.y, expected.y, 1e-4f);
    EXPECT_EQ(through.z, 0);
}

}  // namespace
}  // namespace drawing_testing
