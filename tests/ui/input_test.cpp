// Input roll-over: events between frames become one frame's state, down and up last one frame,
// touches go Began -> Moved/Stationary -> Ended and then vanish, the first touch drives the mouse.

#include <gtest/gtest.h>

#include "platform/input.h"
#include "support/test_world.h"

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using engine::Input::GetKey;
using engine::Input::GetKeyDown;
using engine::Input::GetKeyUp;
using engine::Input::GetMouseButton;
using engine::Input::GetMouseButtonDown;
using engine::Input::GetMouseButtonUp;
namespace Feed = engine::InputFeed;

namespace {

// SetUp steps no frame, so what a test feeds before its first Step shows up in that first frame.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadEmpty(); }
    testing_world::TestWorld world;
};

// The order matters to the brace lists below: {true, true, false} is a press frame, since a button
// that went down also counts as held.
struct ButtonFrame {
    bool down, held, up;
};

// The three queries are checked together, so a stray down or up in a quiet frame fails as surely
// as a missing one.
void ExpectMouse(ButtonFrame expected, const char* when) {
    EXPECT_EQ(GetMouseButtonDown(0), expected.down) << when;
    EXPECT_EQ(GetMouseButton(0), expected.held) << when;
    EXPECT_EQ(GetMouseButtonUp(0), expected.up) << when;
}

// Feeding an event changes nothing until a frame starts, hence the check before the first Step. On
// the release frame the button already reads as not held while up is true.
TEST_F(InputTest, MousePressIsDownForExactlyOneFrameThenHeldThenUpForOne) {
    Feed::PressMouse(0, {10, 20});
    ExpectMouse({false, false, false}, "before the frame starts");
    world.Step();
    ExpectMouse({true, true, false}, "press frame");
    EXPECT_EQ(Vector2(engine::Input::mousePosition()), Vector2(10, 20));
    world.Step(3);
    ExpectMouse({false, true, false}, "held frames");
    Feed::ReleaseMouse(0, {12, 22});
    world.Step();
    ExpectMouse({false, false, true}, "release frame");
    world.Step();
    ExpectMouse({false, false, false}, "after");
}

// Both events are waiting when the first frame starts. Applied together they would cancel out and
// a quick click would be lost, so the release is put off to the second frame.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreBothSeenOnSuccessiveFrames) {
    Feed::PressMouse(0, {5, 5});
    Feed::ReleaseMouse(0, {5, 5});
    world.Step();
    ExpectMouse({true, true, false}, "first frame keeps the press");
    world.Step();
    ExpectMouse({false, false, true}, "second frame gets the release");
}

TEST_F(InputTest, KeysRollLikeButtonsAndEscapeIsTheBackKey) {
    // KeyCodeFromName returns an optional, and the dereference needs a name that maps; "back"
    // does, as the name table at the end of the file checks.
    Feed::KeyDown(*engine::KeyCodeFromName("back"));
    world.Step();
    EXPECT_TRUE(GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(GetKey(KeyCode::Escape));
    EXPECT_FALSE(GetKeyDown(KeyCode::Return));
    world.Step();
    EXPECT_FALSE(GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(GetKey(KeyCode::Escape));
    Feed::KeyUp(KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(GetKey(KeyCode::Escape));
}

// Mouse keys go by button number: pressing button 1 sets Mouse1 and leaves Mouse0 alone.
TEST_F(InputTest, MouseKeysReadTheMouseButtons) {
    Feed::PressMouse(1, {0, 0});
    world.Step();
    EXPECT_TRUE(GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(GetKey(KeyCode::Mouse0));
}

TEST_F(InputTest, TouchPhasesGoBeganMovedStationaryEndedThenVanish) {
    Feed::TouchBegin(7, {100, 100});
    world.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    // GetTouch takes an index below touchCount, not a finger id: finger 7 is at index 0.
    EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 7);

    Feed::TouchMove(7, {130, 90});
    world.Step();
    engine::Touch touch = engine::Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    // The delta is the movement since the last frame: (130 - 100, 90 - 100) = (30, -10).
    EXPECT_EQ(touch.deltaPosition, Vector2(30, -10));

    // No event arrives for this frame. The finger is still reported, now Stationary, and the
    // earlier delta must not linger.
    world.Step();
    touch = engine::Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Stationary);
    EXPECT_EQ(touch.deltaPosition, Vector2::zero());

    Feed::TouchEnd(7, {130, 90});
    // An ended touch stays in the list for one frame so that readers can see the Ended phase; the
    // frame after that drops it.
    world.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

// As with the mouse, an end that arrives in the same gap as its begin waits one frame, so a quick
// tap shows both phases.
TEST_F(InputTest, ATouchThatBeginsAndEndsBetweenFramesStillShowsBegan) {
    Feed::TouchBegin(1, {10, 10});
    Feed::TouchEnd(1, {10, 10});
    world.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Began);
    world.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, FirstTouchDrivesMouseButtonZeroAndASecondDoesNot) {
    Feed::TouchBegin(1, {50, 60});
    world.Step();
    ExpectMouse({true, true, false}, "first touch begins");
    EXPECT_EQ(Vector2(engine::Input::mousePosition()), Vector2(50, 60));

    // Two fingers are now down and both count as touches, but the mouse follows finger 1 to (55,
    // 65) and ignores the newcomer at (300, 300).
    Feed::TouchBegin(2, {300, 300});
    Feed::TouchMove(1, {55, 65});
    world.Step();
    EXPECT_EQ(engine::Input::touchCount(), 2);
    EXPECT_EQ(Vector2(engine::Input::mousePosition()), Vector2(55, 65))
        << "the second finger does not move the mouse";

    // Lifting the second finger must not release button 0, which stays held until finger 1 ends.
    Feed::TouchEnd(2, {300, 300});
    world.Step();
    ExpectMouse({false, true, false}, "second finger lifts");
    Feed::TouchEnd(1, {55, 65});
    world.Step();
    ExpectMouse({false, false, true}, "first finger lifts");
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstFingerIsReported) {
    // Switched off before the touches begin; of the two that arrive in one gap, the earlier one is
    // kept.
    engine::Input::SetMultiTouchEnabled(false);
    Feed::TouchBegin(1, {0, 0});
    Feed::TouchBegin(2, {10, 10});
    world.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, AxesReportWheelAndPointerMovementForOneFrame) {
    // This move and its frame set the starting point, so the next deltas are measured from (100,
    // 100): 110 - 100 = 10 and 95 - 100 = -5.
    Feed::MoveMouse({100, 100});
    world.Step();
    Feed::MoveMouse({110, 95});
    // Scroll amounts within one gap add up, 1 + 2 = 3, and the following frame starts again from
    // zero.
    Feed::Scroll(1);
    Feed::Scroll(2);
    world.Step();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 10);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), -5);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse ScrollWheel"), 3);
    world.Step();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, BadQueriesLogWhatIsWrongOnceAndReadAsNothing) {
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 0);
    // Asked twice on purpose: code that polls an axis each frame would otherwise fill the log with
    // the same line.
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(
        world.CountLogged(
            engine::LogType::Error,
            "Input: no axis named 'Horizontal'; axes are 'Mouse ScrollWheel', 'Mouse X' and 'Mouse Y'."),
        1);
    EXPECT_FALSE(GetMouseButton(3));
    EXPECT_TRUE(world.Logged(engine::LogType::Error,
                             "Input: mouse button 3 does not exist; buttons are 0, 1 and 2."));
    // With no touch at that index the caller still gets a touch back, in phase Ended.
    EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(world.Logged(engine::LogType::Error, "Input: no touch at index 0 (touchCount is 0)."));
    // The feed reports a bad button at once, without waiting for a frame.
    Feed::PressMouse(-1, {0, 0});
    EXPECT_TRUE(world.Logged(engine::LogType::Error,
                             "InputFeed: mouse button -1 does not exist; buttons are 0, 1 and 2."));
}

struct KeyName {
    const char* name;
    std::optional<KeyCode> code;
};

class KeyNameTest : public ::testing::TestWithParam<KeyName> {};

// Comparing optionals covers both kinds of case: two empty ones are equal, and a name that should
// not map fails if it yields a key.
TEST_P(KeyNameTest, MapsToItsKey) { EXPECT_EQ(engine::KeyCodeFromName(GetParam().name), GetParam().code); }

// The names mix upper and lower case and include aliases such as "back" and "enter". The last few
// are near misses that must give no key rather than a partial match: "ab" is not A, and "alpha"
// lacks its digit.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyNameTest,
    ::testing::Values(KeyName{"escape", KeyCode::Escape}, KeyName{"back", KeyCode::Escape},
                      KeyName{"Return", KeyCode::Return}, KeyName{"enter", KeyCode::Return},
                      KeyName{"space", KeyCode::Space}, KeyName{"left", KeyCode::LeftArrow},
                      KeyName{"DownArrow", KeyCode::DownArrow}, KeyName{"pagedown", KeyCode::PageDown},
                      KeyName{"PgUp", KeyCode::PageUp}, KeyName{"a", KeyCode::A}, KeyName{"Z", KeyCode::Z},
                      KeyName{"7", KeyCode::Alpha7}, KeyName{"alpha0", KeyCode::Alpha0},
                      KeyName{"mouse2", KeyCode::Mouse2}, KeyName{"", std::nullopt},
                      KeyName{"ab", std::nullopt}, KeyName{"alpha", std::nullopt},
                      KeyName{"f13", std::nullopt}),
    [](const ::testing::TestParamInfo<KeyName>& test) {
        // GoogleTest does not accept an empty test name, so the case for "" is called "empty".
        const std::string_view name(test.param.name);
        return std::string(name.empty() ? std::string_view("empty") : name);
    });

}  // namespace
