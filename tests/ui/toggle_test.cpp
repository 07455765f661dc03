// Toggles and toggle groups.

#include <gtest/gtest.h>

#include <vector>

#include "ui/ui_fixture.h"

using engine::Toggle;
using engine::ToggleGroup;

namespace {

// Three toggles side by side in one group, each logging its changes.
class ToggleGroupTest : public ui_testing::UiTest {
protected:
    // The toggles are centred at x = -200, 0 and 200 and are 100 wide, so a tap on one cannot
    // touch its neighbour. They are children of the canvas, not of the group's object: membership
    // comes from the group pointer alone.
    void SetUp() override {
        UiTest::SetUp();
        auto* canvas = MakeCanvas();
        group = engine::GameObject::CreateUI("Group", canvas->transform())->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            auto* image = MakeGraphic("Toggle" + std::to_string(i), canvas->transform(),
                                      {-200.0f + 200 * static_cast<float>(i), 0}, {100, 100});
            auto* toggle = image->gameObject()->AddComponent<Toggle>();
            toggle->group = group;
            // The index is captured by value, so each listener reports its own toggle; entries
            // from all three share one list and so show the order of the calls.
            toggle->onValueChanged.AddListener([this, i](bool on) { changes.push_back({i, on}); });
            toggles.push_back(toggle);
        }
    }
    std::vector<bool> states() const {
        std::vector<bool> on;
        for (const Toggle* t : toggles) on.push_back(t->isOn());
        return on;
    }
    // Uses the same formula as the placement in SetUp; the two must change together.
    engine::Vector2 At(int i) const { return Screen({-200.0f + 200 * static_cast<float>(i), 0}); }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
};

// No toggle is set here: the group makes its choice by the end of the first frame.
TEST_F(ToggleGroupTest, AGroupThatNeedsOneOnStartsWithTheFirst) {
    world.Step();
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOffAndTellsEach) {
    world.Step();
    // Drops whatever the start-up choice reported, so that only the tap's changes are compared.
    changes.clear();
    Tap(At(2));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    // The order matters: the toggle that loses its place reports first, then the new one.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
}

TEST_F(ToggleGroupTest, TheLastOneOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
    world.Step();
    changes.clear();
    Tap(At(0));
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(changes.empty());
    group->allowSwitchOff = true;
    Tap(At(0));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}}));
}

// Toggle 0 is switched off as a side effect, and that change is silent as well.
TEST_F(ToggleGroupTest, SetIsOnWithoutNotifyStillKeepsTheGroupExclusiveButTellsNoOne) {
    world.Step();
    changes.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

using ToggleTest = ui_testing::UiTest;

TEST_F(ToggleTest, AToggleWithoutAGroupFlipsAndShowsItsCheckmark) {
    auto* canvas = MakeCanvas();
    auto* toggle =
        MakeGraphic("Toggle", canvas->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
    auto* check = MakeGraphic("Check", toggle->transform(), {0, 0}, {50, 50});
    // The checkmark lies over the centre where the taps go; as no raycast target it leaves them to
    // the toggle's own image.
    check->raycastTarget = false;
    toggle->graphic = check;
    world.Step();
    EXPECT_FALSE(check->enabled());
    Tap(Screen({0, 0}));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    Tap(Screen({0, 0}));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
}

}  // namespace
