// A press held still on a control is a long press: the app is told (it says the label) and the
// release does not click. A shorter press, or one that wandered off the control, is as before.

#include <string>
#include <vector>

#include "ui/ui_fixture.h"

namespace {

using namespace ui_testing;

class LongPressTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* canvas = MakeCanvas();
        button = MakeButton("Play", canvas->transform(), {0, 0}, {200, 200}, &clicks);
        // Its picture takes the pointer too, as a caption or icon that blocks raycasts would.
        MakeGraphic("PlayIcon", button->transform(), {0, 0}, {100, 100});
        engine::EventSystem::current()->longPress = [this](const engine::Selectable& control) {
            told.push_back(control.gameObject()->name);
        };
        world.Step();
    }
    void TearDown() override {
        engine::EventSystem::current()->longPress = nullptr;
        UiTest::TearDown();
    }

    engine::Button* button = nullptr;
    int clicks = 0;
    std::vector<std::string> told;
};

struct HoldCase {
    const char* what;
    float seconds;              // from the press to the release
    engine::Vector2 wanderTo;   // where the pointer goes a moment after the press (from the centre)
    engine::Vector2 releaseAt;  // where it is let go
    int clicks;
    int longPresses;
};

TEST_F(LongPressTest, AHeldPressIsToldAndDoesNotClickAShortOneClicks) {
    const std::vector<HoldCase> cases{
        {"a short tap", 0.1f, {0, 0}, {0, 0}, 1, 0},
        {"held just under the threshold", 0.5f, {0, 0}, {0, 0}, 1, 0},
        {"held still", 0.8f, {0, 0}, {0, 0}, 0, 1},
        {"held still on its picture, moving a little", 0.8f, {20, 20}, {20, 20}, 0, 1},
        {"held, but moved off and back", 0.8f, {300, 0}, {0, 0}, 1, 0},
        {"held and let go off the control", 0.8f, {300, 0}, {300, 0}, 0, 0},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        told.clear();
        engine::InputFeed::PressMouse(0, Screen({0, 0}));
        world.Step();
        engine::InputFeed::MoveMouse(Screen(c.wanderTo));
        world.Step();
        engine::InputFeed::MoveMouse(Screen({0, 0}));
        world.StepSeconds(c.seconds);
        if (c.longPresses > 0) {
            EXPECT_EQ(told.size(), 1u) << "told while the finger is still down";
        }
        engine::InputFeed::MoveMouse(Screen(c.releaseAt));
        world.Step();
        engine::InputFeed::ReleaseMouse(0, Screen(c.releaseAt));
        world.Step();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(told, std::vector<std::string>(static_cast<std::size_t>(c.longPresses), "Play"));
        world.StepSeconds(0.5f);
    }
}

TEST_F(LongPressTest, AHeldToggleKeepsItsState) {
    auto* object = engine::GameObject::CreateUI("Music", button->transform()->parent());
    Place(object, {0, 400}, {200, 200});
    object->AddComponent<engine::Image>();
    auto* toggle = object->AddComponent<engine::Toggle>();
    world.Step();
    engine::InputFeed::PressMouse(0, Screen({0, 400}));
    world.StepSeconds(0.8f);
    engine::InputFeed::ReleaseMouse(0, Screen({0, 400}));
    world.Step(2);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(told, std::vector<std::string>{"Music"});
    Tap(Screen({0, 400}));
    EXPECT_TRUE(toggle->isOn()) << "a tap still switches it";
}

}  // namespace
