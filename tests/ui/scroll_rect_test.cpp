// Scroll views: drag 1:1 with begin/end events, a drag cancels the click under it, inertia
// decays by the deceleration rate, elastic edges spring back, the wheel scrolls, and content is
// clipped to the viewport for drawing and for the pointer.

#include <gtest/gtest.h>

#include <cmath>

#include "ui/ui_fixture.h"

using engine::ScrollRect;
using engine::Vector2;
namespace Feed = engine::InputFeed;

namespace {

// A 400x400 vertical list at the screen centre whose 1200-tall content starts at the top: the
// content's anchored y runs from 200 (top shown) to 1000 (bottom shown).
class ScrollTest : public ui_testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* canvas = MakeCanvas();
        auto* view = MakeGraphic("List", canvas->transform(), {0, 0}, {400, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        auto* contentObject = engine::GameObject::CreateUI("Content", view->transform());
        content = contentObject->transform()->asRect();
        content->pivot = {0.5f, 1};
        content->sizeDelta = {400, 1200};
        content->SetAnchoredPosition({0, kTop});
        scroll->content = content;
        scroll->onBeginDrag.AddListener([this] { ++begins; });
        scroll->onEndDrag.AddListener([this] { ++ends; });
        // Near the top of the content, so on screen at first.
        item = MakeButton("Item", content, {0, 500}, {100, 80}, &itemClicks);
        world.Step();
    }

    void Drag(Vector2 from, Vector2 to, int steps) {
        Feed::PressMouse(0, Screen(from));
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            Feed::MoveMouse(Screen(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
            world.Step();
        }
        Feed::ReleaseMouse(0, Screen(to));
        world.Step();
    }

    float y() const { return content->anchoredPosition().y; }

    static constexpr float kTop = 200;
    ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Button* item = nullptr;
    int itemClicks = 0, begins = 0, ends = 0;
};

TEST_F(ScrollTest, DragFollowsThePointerOneToOneBetweenBeginAndEnd) {
    scroll->inertia = false;
    Feed::PressMouse(0, Screen({0, 0}));
    world.Step();
    Feed::MoveMouse(Screen({0, 6}));  // under the drag threshold
    world.Step();
    EXPECT_EQ(begins, 0);
    EXPECT_FLOAT_EQ(y(), kTop);
    Feed::MoveMouse(Screen({0, 150}));
    world.Step();
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_FLOAT_EQ(y(), kTop + 150);
    Feed::MoveMouse(Screen({30, 120}));  // sideways movement is ignored by a vertical list
    world.Step();
    EXPECT_FLOAT_EQ(y(), kTop + 120);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    EXPECT_EQ(ends, 0);
    Feed::ReleaseMouse(0, Screen({30, 120}));
    world.Step();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, ADragStartedOnAButtonScrollsInsteadOfClicking) {
    const Vector2 onItem{0, 100};
    ASSERT_EQ(world.world().Extension<engine::EventSystem>().RaycastTop(Screen(onItem)), item->gameObject());
    Drag(onItem, onItem + Vector2(0, -60), 4);
    EXPECT_EQ(itemClicks, 0);
    EXPECT_EQ(begins, 1);
    EXPECT_FALSE(item->isPressed()) << "the drag took the press away";
    world.StepSeconds(1);                     // the pulled list springs back under the pointer
    Drag(onItem, onItem + Vector2(0, 4), 2);  // a wobble under the threshold still clicks
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(begins, 1);
}

TEST_F(ScrollTest, ReleasedDragKeepsMovingAndVelocityDecaysByTheRatePerSecond) {
    Drag({0, 0}, {0, 100}, 10);
    ASSERT_GT(scroll->velocity.y, 0) << "the drag leaves the content moving up";
    const float released = y();
    world.Step(5);
    EXPECT_GT(y(), released);

    scroll->StopMovement();
    content->SetAnchoredPosition({0, 300});
    scroll->velocity = {0, 500};
    world.StepSeconds(1);
    EXPECT_NEAR(scroll->velocity.y, 500 * 0.135f, 1);
    world.StepSeconds(5);
    EXPECT_EQ(scroll->velocity, Vector2::zero()) << "slow motion stops";
    // Each frame keeps q = rate^dt of the speed and then moves: the glide sums to v0 dt q / (1 - q).
    const float dt = testing_world::TestWorld::kFrame;
    const float q = std::pow(0.135f, dt);
    EXPECT_NEAR(y(), 300 + 500 * dt * q / (1 - q), 1);
}

TEST_F(ScrollTest, ElasticContentSpringsBackToTheEdge) {
    content->SetAnchoredPosition({0, kTop - 100});
    world.StepSeconds(0.1f);
    EXPECT_GT(y(), kTop - 100);
    EXPECT_LT(y(), kTop);
    world.StepSeconds(1);
    EXPECT_NEAR(y(), kTop, 0.5f);
    EXPECT_EQ(scroll->velocity, Vector2::zero());
}

TEST_F(ScrollTest, DraggingPastTheEdgeStretchesLessThanThePointerMoves) {
    scroll->inertia = false;
    Feed::PressMouse(0, Screen({0, 0}));
    world.Step();
    Feed::MoveMouse(Screen({0, -300}));
    world.Step();
    // 300 past the edge of a 400 view shows (1 - 1 / (300 * 0.55 / 400 + 1)) * 400.
    EXPECT_NEAR(y(), kTop - (1 - 1 / (300 * 0.55f / 400 + 1)) * 400, 0.01f);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Feed::MoveMouse(Screen({0, -310}));
    world.Step();
    EXPECT_FLOAT_EQ(y(), kTop);
}

TEST_F(ScrollTest, TheWheelScrollsBySensitivity) {
    scroll->scrollSensitivity = 50;
    Feed::MoveMouse(Screen({0, 0}));
    Feed::Scroll(-2);  // towards the user: further down the list
    world.Step();
    EXPECT_FLOAT_EQ(y(), kTop + 100);
}

TEST_F(ScrollTest, NormalizedPositionRunsFromBottomToTopAndReportsChanges) {
    Vector2 reported{-1, -1};
    scroll->onValueChanged.AddListener([&reported](Vector2 value) { reported = value; });
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(y(), 1000);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(y(), 800);
    world.Step();
    EXPECT_FLOAT_EQ(reported.y, 0.25f);
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedForDrawingAndThePointer) {
    // Just below the viewport (which ends 200 below the screen centre), still on the screen.
    auto* hidden = MakeGraphic("Hidden", content, {0, 140}, {100, 80});
    const auto hiddenCentre =
        world.world().Extension<engine::EventSystem>().ScreenCenterOf(hidden->gameObject());
    ASSERT_TRUE(hiddenCentre);
    EXPECT_EQ(world.world().Extension<engine::EventSystem>().RaycastTop(*hiddenCentre), nullptr);

    const ui_testing::RecordingTarget target = Draw();
    ASSERT_EQ(target.geometry.size(), 3u);
    EXPECT_FALSE(target.geometry[0].clip) << "the list's own background is not clipped";
    ASSERT_TRUE(target.geometry[1].clip);
    EXPECT_EQ(*target.geometry[1].clip, engine::Rect(160, 440, 400, 400));
    EXPECT_EQ(target.geometry[2].clip, target.geometry[1].clip);
    EXPECT_FALSE(target.clip) << "the clip is lifted after the canvases";
}

}  // namespace
