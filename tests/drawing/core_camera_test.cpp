// Zoom and pan of the drawing camera: the size limits at every step, the pan ranges the zoom
// allows, the hand tool and the right-button drag.

#include "drawing/camera_drag.h"
#include "drawing/camera_zoom.h"
#include "drawing/game_manager.h"
#include "drawing_fixture.h"
#include "platform/render/camera.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

// Each test starts with the pointer over the drawing area, as zoom input is ignored elsewhere.
// CameraZoom::currentOrthographicSize is the static target size and the camera's own
// orthographicSize eases towards it, so a test that sets the target calls Settle before it relies
// on the real size.
class CameraTest : public DrawingTest {
protected:
    void SetUp() override {
        // MoveTo runs a frame, so the pointer flag is up to date when it is asserted. A fatal
        // failure here makes the test framework skip the test body.
        OpenGame();
        MoveTo(Middle());
        ASSERT_TRUE(GameManager::pointerInDrawArea);
    }
    Camera& Draw() { return *Manager().drawCamera; }
    CameraZoom& Zoom() { return *Draw().GetComponent<CameraZoom>(); }
    Vector3 Position() { return Draw().transform()->position(); }
    // Eases the camera to the target size.
    void Settle() { world.StepSeconds(3); }
};

// At the start size of 5 the pan range is zero, so the position must be exactly 0 and needs no
// tolerance.
TEST_F(CameraTest, AtTheInitialZoomTheHandCannotPan) {
    Tap("Hand");
    Drag(Middle(), Middle() + Vector2{200, -250});
    world.StepSeconds(1);
    EXPECT_EQ(Position().x, 0);
    EXPECT_EQ(Position().y, 0);
}

TEST_F(CameraTest, ZoomingInByOneUnitAllowsOneUnitUpAndTheAspectAcross) {
    // The target is one unit below the widest size, 5 - 4 = 1. That leaves 1 unit of pan up or
    // down and 1 * aspect to either side, the values expected below.
    CameraZoom::currentOrthographicSize = 4;
    Settle();
    Tap("Hand");
    // The picture follows the finger: dragging down and left moves the camera up and right.
    Drag(Middle(), Middle() + Vector2{-600, -600}, 10);
    world.StepSeconds(2);
    const float aspect = Draw().aspect();
    EXPECT_NEAR(Position().x, aspect, 1e-3f);
    EXPECT_NEAR(Position().y, 1, 1e-3f);
    // The opposite drag has to cross the whole range, from +1 to -1, so both ends of the clamp are
    // checked.
    Drag(Middle(), Middle() + Vector2{600, 600}, 10);
    world.StepSeconds(2);
    EXPECT_NEAR(Position().x, -aspect, 1e-3f);
    EXPECT_NEAR(Position().y, -1, 1e-3f);
}

// The limit is checked after each wheel notch, so a target that overshoots for a single frame and
// is corrected later still fails. The streamed index names the notch.
TEST_F(CameraTest, TheWheelNeverLeavesTheLimits) {
    for (int i = 0; i < 40; ++i) {
        InputFeed::Scroll(1);
        world.Step();
        EXPECT_GE(CameraZoom::currentOrthographicSize, 2) << i;
    }
    Settle();
    // This shows that the lower limit is really reached; the loop above would also pass if the
    // wheel did nothing.
    EXPECT_NEAR(Draw().orthographicSize, 2, 1e-2f);
    for (int i = 0; i < 40; ++i) {
        InputFeed::Scroll(-1);
        world.Step();
        EXPECT_LE(CameraZoom::currentOrthographicSize, 5) << i;
    }
}

// A press handler starts a zoom that goes on in each frame until its release handler is called, so
// the two must be paired. The ASSERT ends the test at the first bad frame instead of reporting
// hundreds.
TEST_F(CameraTest, AHeldButtonKeepsTheTargetInsideTheLimitsAtEveryStep) {
    Zoom().OnZoomInPress();
    for (int i = 0; i < 300; ++i) {
        world.Step();
        ASSERT_GE(CameraZoom::currentOrthographicSize, 2) << i;
    }
    Zoom().OnZoomInPressRelease();
    Zoom().OnZoomOutPress();
    for (int i = 0; i < 600; ++i) {
        world.Step();
        ASSERT_LE(CameraZoom::currentOrthographicSize, 5) << i;
    }
    Zoom().OnZoomOutPressRelease();
    // At the widest size the pan range is nothing, in every frame of the press.
    Tap("Hand");
    Drag(Middle(), Middle() + Vector2{-400, -400});
    EXPECT_EQ(Position().x, 0);
}

TEST_F(CameraTest, APinchKeepsTheTargetInsideTheLimits) {
    Input::SetMobilePlatform(true);
    InputFeed::TouchBegin(0, {300, 650});
    // Both fingers are down before the first step, so the pinch starts from a gap of 420 - 300 =
    // 120 pixels. Moving finger 1 by 60 pixels a step widens it to 1320, which zooms in towards
    // the limit of 2.
    InputFeed::TouchBegin(1, {420, 650});
    world.Step();
    for (int i = 1; i <= 20; ++i) {
        InputFeed::TouchMove(1, {420.0f + 60.0f * static_cast<float>(i), 650});
        world.Step();
        ASSERT_GE(CameraZoom::currentOrthographicSize, 2) << i;
    }
    // Both fingers are still down here, so the flags are read in the middle of the gesture.
    EXPECT_TRUE(CameraZoom::isCameraZooming);
    EXPECT_TRUE(CameraZoom::zoomStartedBefore);
}

TEST_F(CameraTest, ResetReturnsToTheStartSize) {
    CameraZoom::currentOrthographicSize = 3;
    // The camera must really stand at size 3 before the reset, or the final check could pass
    // without any movement.
    Settle();
    Tap("ResetZoom");
    Settle();
    EXPECT_NEAR(Draw().orthographicSize, 5, 1e-2f);
}

// Releasing a zoom button gives back the state that fits the current tool. With the hand, panning
// resumes; with the pencil it must stay off, which a release that simply switched panning on would
// get wrong.
TEST_F(CameraTest, TheZoomButtonsPauseTheHandAndGiveItBack) {
    Tap("Hand");
    Zoom().OnZoomInPress();
    EXPECT_FALSE(CameraDrag::isRunning);
    Zoom().OnZoomInPressRelease();
    EXPECT_TRUE(CameraDrag::isRunning);
    Tap("Pencil");
    Zoom().OnZoomOutPress();
    Zoom().OnZoomOutPressRelease();
    EXPECT_FALSE(CameraDrag::isRunning);
}

TEST_F(CameraTest, ARightButtonDragPansWithAPencilAndStopsOnRelease) {
    CameraZoom::currentOrthographicSize = 4;
    Settle();
    InputFeed::PressMouse(1, Middle());
    world.Step();
    EXPECT_TRUE(CameraDrag::isRunning);
    // The pointer goes down 40 pixels a frame and ends at -200, the same point as the release, so
    // letting go adds no jump. The camera moves up, and size 4 leaves it 1 unit of room, enough to
    // pass 0.5.
    for (int i = 1; i <= 5; ++i) MoveTo(Middle() + Vector2{0, -40.0f * static_cast<float>(i)});
    InputFeed::ReleaseMouse(1, Middle() + Vector2{0, -200});
    world.Step();
    EXPECT_FALSE(CameraDrag::isRunning);
    world.StepSeconds(2);
    EXPECT_GT(Position().y, 0.5f);
}

TEST_F(CameraTest, NothingZoomsWhileThePointerIsOutsideTheDrawingArea) {
    MoveTo({360, 60});
    ASSERT_FALSE(GameManager::pointerInDrawArea);
    InputFeed::Scroll(1);
    world.Step();
    EXPECT_EQ(CameraZoom::currentOrthographicSize, 5);
}

}  // namespace
}  // namespace drawing_testing
