// Where the engine sees a press that came as an SDL event: in drawing pixels from the bottom left,
// y up. On a high-density display the window counts in points, several drawing pixels each, for
// the mouse; a finger comes as a fraction of the window, so it needs no scaling.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "desktop/sdl_input.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "support/test_world.h"

namespace {

using engine::Vector2;

// The drawable is 720x1280 pixels throughout; the window is that many points at a density of 1,
// 360x640 at a density of 2.
constexpr int kDrawableWidth = 720;
constexpr int kDrawableHeight = 1280;

// From the mouse itself (not one SDL makes up from a touch): its `which` is 0.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}
SDL_Event MousePress(int x, int y) { return Mouse(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event MouseMove(int x, int y) { return Mouse(SDL_MOUSEMOTION, x, y); }

SDL_Event FingerDown(float x, float y) {
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 3;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

enum class Seen { MousePress, MouseMove, Touch };

struct PointCase {
    const char* name;
    float pixelsPerPoint;
    std::function<SDL_Event()> event;
    Seen seen;
    Vector2 expected;
};

class SdlInputPoints : public ::testing::TestWithParam<PointCase> {
protected:
    void SetUp() override {
        world.LoadEmpty();
        engine::Screen::SetSize(kDrawableWidth, kDrawableHeight);
    }
    testing_world::TestWorld world;
};

TEST_P(SdlInputPoints, ThePressLandsOnTheDrawingPixelUnderIt) {
    const PointCase& c = GetParam();
    ASSERT_TRUE(desktop::FeedInputEvent(c.event(), kDrawableHeight, c.pixelsPerPoint));
    world.Step();
    const Vector2 mouse(engine::Input::mousePosition());
    EXPECT_FLOAT_EQ(mouse.x, c.expected.x);
    EXPECT_FLOAT_EQ(mouse.y, c.expected.y);
    switch (c.seen) {
        case Seen::MousePress:
            EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
            break;
        case Seen::MouseMove:
            EXPECT_FALSE(engine::Input::GetMouseButton(0));
            break;
        case Seen::Touch: {
            ASSERT_EQ(engine::Input::touchCount(), 1);
            const engine::Touch touch = engine::Input::GetTouch(0);
            EXPECT_FLOAT_EQ(touch.position.x, c.expected.x);
            EXPECT_FLOAT_EQ(touch.position.y, c.expected.y);
            // The first finger is also the primary button.
            EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Densities, SdlInputPoints,
    ::testing::Values(
        // A point's top-left pixel: x times the density, y counted up from the bottom row.
        PointCase{"PressAtDensity1", 1, [] { return MousePress(100, 200); }, Seen::MousePress, {100, 1079}},
        PointCase{"PressAtDensity2", 2, [] { return MousePress(100, 200); }, Seen::MousePress, {200, 879}},
        PointCase{"PressTopLeftAtDensity2", 2, [] { return MousePress(0, 0); }, Seen::MousePress, {0, 1279}},
        PointCase{
            "PressBottomRightAtDensity2", 2, [] { return MousePress(359, 639); }, Seen::MousePress, {718, 1}},
        PointCase{"MoveAtDensity1", 1, [] { return MouseMove(700, 20); }, Seen::MouseMove, {700, 1259}},
        PointCase{"MoveAtDensity2", 2, [] { return MouseMove(350, 10); }, Seen::MouseMove, {700, 1259}},
        // A finger is a fraction of the window whatever its density.
        PointCase{"FingerAtDensity1", 1, [] { return FingerDown(0.25f, 0.75f); }, Seen::Touch, {180, 320}},
        PointCase{"FingerAtDensity2", 2, [] { return FingerDown(0.25f, 0.75f); }, Seen::Touch, {180, 320}},
        // At the window's edges a finger lands on the last pixel, as the mouse does.
        PointCase{"FingerAtTopLeftEdge", 1, [] { return FingerDown(0, 0); }, Seen::Touch, {0, 1279}},
        PointCase{"FingerAtBottomRightEdge", 2, [] { return FingerDown(1, 1); }, Seen::Touch, {719, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
