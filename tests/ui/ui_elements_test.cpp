// The driver's list of what is on screen (dump-ui), the stage a portrait layout keeps in a
// window of another shape, and the squash a press gives a control.

#include <nlohmann/json.hpp>

#include "desktop/ui_elements.h"
#include "engine/ui/bring_into_view.h"
#include "platform/engine/time.h"
#include "ui/ui_fixture.h"

namespace {

using namespace ui_testing;
using desktop::ListUiElements;
using desktop::UiElement;

class UiElementsTest : public UiTest {
protected:
    // Takes a new list on each call, so a returned pointer is valid only until the next call.
    // Finish with one element before asking for another.
    const UiElement* Listed(const std::string& name) {
        elements_ = ListUiElements();
        for (const auto& element : elements_) {
            if (element.name == name) return &element;
        }
        return nullptr;
    }

private:
    std::vector<UiElement> elements_;
};

// Two controls show the two sources of a label: Play has one set explicitly and a picture beneath
// it, while Caption is a text that is itself the button.
TEST_F(UiElementsTest, ListsControlsWithBoundsInDriverCoordinatesAndWhatTheyShow) {
    auto* canvas = MakeCanvas();
    auto* play = MakeButton("Play", canvas->transform(), {-200, 300}, {160, 120}, nullptr);
    play->label = "Play a story";
    auto* picture = MakeGraphic("PlayIcon", play->transform(), {0, 0}, {80, 80});
    // The sprite on the child picture is what makes the button count as having an icon; Caption
    // has no picture and reports none.
    picture->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4, "icon"));
    auto* caption = MakeGraphic<engine::Text>("Caption", canvas->transform(), {200, 300}, {160, 120});
    caption->text = "Later";
    auto* later = caption->gameObject()->AddComponent<engine::Button>();
    later->interactable = false;
    world.Step();

    const UiElement* listed = Listed("Play");
    ASSERT_NE(listed, nullptr);
    // Bottom-left origin, y up: the centre is the screen centre moved by (-200, 300).
    EXPECT_FLOAT_EQ(listed->bounds.x, 360 - 200 - 80);
    // With a 720x1280 screen the button's centre is (160, 940); taking off half its size of
    // 160x120 puts the lower-left corner at (80, 880).
    EXPECT_FLOAT_EQ(listed->bounds.y, 640 + 300 - 60);
    EXPECT_FLOAT_EQ(listed->bounds.width, 160);
    EXPECT_FLOAT_EQ(listed->bounds.height, 120);
    EXPECT_EQ(listed->label, "Play a story");
    EXPECT_TRUE(listed->hasIcon);
    EXPECT_TRUE(listed->reachable);

    const UiElement* disabled = Listed("Caption");
    ASSERT_NE(disabled, nullptr);
    EXPECT_FALSE(disabled->interactable);
    EXPECT_EQ(disabled->label, "Later") << "the caption, when no label is given";
    EXPECT_FALSE(disabled->hasIcon);

    const auto json = nlohmann::json::parse(desktop::UiElementsJson(ListUiElements()));
    // Two entries although three graphics exist: PlayIcon is no control, so it is not listed on
    // its own.
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0]["name"], "Play");
    EXPECT_EQ(json[0]["cx"], 360 - 200);
    EXPECT_EQ(json[0]["cy"], 640 + 300);
    EXPECT_EQ(json[0]["has-icon"], true);
}

// The list shows x from -150 to 150. Half spans -250 to -50, so 100 units remain in view; Away
// spans 300 to 500 and is wholly outside. Dim lies on a canvas with a higher sorting order and
// covers all of Under.
TEST_F(UiElementsTest, AControlUnderADialogIsNotReachableAndOneScrolledAwayIsNotListed) {
    auto* canvas = MakeCanvas();
    MakeButton("Under", canvas->transform(), {0, 400}, {200, 200}, nullptr);
    auto* list = MakeGraphic("List", canvas->transform(), {0, -300}, {300, 200});
    auto* scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    // Clamped keeps the content from being pulled past its edges, with no spring to wait for.
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    auto* content = engine::GameObject::CreateUI("Content", list->transform());
    Place(content, {0, 0}, {1000, 200});
    scroll->content = &RectOf(content);
    MakeButton("Half", content->transform(), {-150, 0}, {200, 200}, nullptr);  // half past the left edge
    MakeButton("Away", content->transform(), {400, 0}, {200, 200}, nullptr);   // wholly past the right
    auto* dialog = MakeCanvas("Dialog", 10);
    MakeGraphic("Dim", dialog->transform(), {0, 400}, {720, 400});
    world.Step();

    const UiElement* under = Listed("Under");
    ASSERT_NE(under, nullptr);
    EXPECT_FALSE(under->reachable);
    const UiElement* half = Listed("Half");
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(half->clipped);
    EXPECT_FLOAT_EQ(half->bounds.width, 100) << "only the part in view";
    EXPECT_EQ(Listed("Away"), nullptr);

    // Brought into view for a tap, it is whole and unclipped.
    engine::BringIntoView(engine::GameObject::Find("Away"));
    // No frame runs in between, so the scroll must take effect at once. Moving the content left by
    // 350 brings Away to -50 to 150, flush with the view's right edge and also the end of the
    // content.
    const UiElement* away = Listed("Away");
    ASSERT_NE(away, nullptr);
    EXPECT_FALSE(away->clipped);
    EXPECT_TRUE(away->reachable);
}

// The stage keeps a 9:16 layout whole and centred in any window.
struct StageCase {
    // The window's size in pixels and the stage expected inside it, given as lower-left corner and
    // size.
    int width, height;
    engine::Rect stage;
};

class StageTest : public UiElementsTest, public ::testing::WithParamInterface<StageCase> {};

// In a 1920x1080 window the height is the limit: 1080 * 9 / 16 = 607.5, rounded to 608, and (1920
// - 608) / 2 = 656 on each side. In 720x1600 the width is the limit: the stage is 1280 high, with
// 160 left above and below.
TEST_P(StageTest, APortraitLayoutFitsTheWindowCentredOnTheBackdrop) {
    const StageCase c = GetParam();
    // Size and aspect are set before the canvas is made, so its first layout already uses the
    // stage.
    engine::Screen::SetSize(c.width, c.height);
    engine::Screen::SetStageAspect(9.0f / 16.0f);
    auto* canvas = MakeCanvas();
    auto* corner = MakeButton("Corner", canvas->transform(), {0, 0}, {100, 100}, nullptr);
    auto& rect = RectOf(corner->gameObject());
    // With anchors and pivot all at the lower left, an anchored position of zero puts the button's
    // corner exactly on the canvas's corner, which makes the stage offset readable from its
    // bounds.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.SetAnchoredPosition({0, 0});
    world.Step();

    EXPECT_EQ(engine::Screen::stageRect().x, c.stage.x);
    EXPECT_EQ(engine::Screen::stageRect().y, c.stage.y);
    EXPECT_EQ(engine::Screen::stageRect().width, c.stage.width);
    EXPECT_EQ(engine::Screen::stageRect().height, c.stage.height);
    const UiElement* listed = Listed("Corner");
    ASSERT_NE(listed, nullptr);
    // The canvas's lower-left corner is the stage's, and its units scale with the stage.
    EXPECT_NEAR(listed->bounds.x, c.stage.x, 0.01f);
    EXPECT_NEAR(listed->bounds.y, c.stage.y, 0.01f);
    // The canvas stays 720 units wide: on a stage of 608 pixels, 100 units come out at about 84.4
    // pixels.
    EXPECT_NEAR(listed->bounds.width, 100 * c.stage.width / 720, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, StageTest,
                         ::testing::Values(StageCase{720, 1280, {0, 0, 720, 1280}},
                                           StageCase{1920, 1080, {656, 0, 608, 1080}},
                                           StageCase{1000, 1000, {218, 0, 563, 1000}},
                                           StageCase{720, 1600, {0, 160, 720, 1280}}));

// The button has a child picture, and the squash is applied to that child. The control's own scale
// stays 1, so the area that takes presses does not shrink during the bounce.
TEST_F(UiElementsTest, APressDarkensTheControlAtOnceAndTheReleaseSquashesAndBouncesIt) {
    auto* canvas = MakeCanvas();
    int clicks = 0;
    auto* button = MakeButton("Squash", canvas->transform(), {0, 0}, {200, 200}, &clicks);
    // Holds the picture's transform, not the graphic, since only its scale is read below.
    auto* picture = MakeGraphic("SquashIcon", button->transform(), {0, 0}, {120, 120})->transform();
    world.Step();
    // Pressed near its edge: the release there still clicks it.
    engine::InputFeed::PressMouse(0, Screen({98, 98}));
    world.Step();
    EXPECT_EQ(button->GetComponent<engine::Image>()->stateTint, button->colors.pressedColor)
        << "darkened in the frame of the press";
    engine::InputFeed::ReleaseMouse(0, Screen({98, 98}));
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(picture->localScale().x, 0.95f) << "its picture squashed as it is let go";
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f) << "the control keeps its rect";
    // A second quick tap near the edge lands on it though its picture is still bouncing.
    Tap(Screen({98, 98}));
    EXPECT_EQ(clicks, 2);
    // The bounce is sampled by time: a tenth of a second after the second tap it is above full
    // size, and half a second later it has settled.
    world.StepSeconds(0.1f);
    EXPECT_GT(picture->localScale().x, 1.0f) << "it overshoots as it comes back";
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(picture->localScale().x, 1.0f);
}

// A control with no objects under it (a rating star, a page dot, a cover row) bounces too: its
// own graphic is drawn squashed, while its rect, and so where presses land, stays put.
TEST_F(UiElementsTest, AControlWithNothingUnderItBouncesByHowItIsDrawnNotByItsRect) {
    auto* canvas = MakeCanvas();
    int clicks = 0;
    auto* button = MakeButton("Star", canvas->transform(), {0, 0}, {200, 200}, &clicks);
    // Draws the UI anew on each call and measures the first geometry, which belongs to the button
    // as the only control here. Zero means that nothing was drawn.
    const auto drawnWidth = [this] {
        const RecordingTarget target = Draw();
        return target.geometry.empty() ? 0.0f : target.geometry.front().bounds().width;
    };
    world.Step();
    ASSERT_NEAR(drawnWidth(), 200, 0.01f);
    Tap(Screen({98, 98}));
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(drawnWidth(), 190) << "drawn squashed as it is let go";
    EXPECT_FLOAT_EQ(RectOf(button->gameObject()).rect().width, 200) << "its rect stays";
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    // A quick second tap at the very edge still lands while it is drawn small.
    Tap(Screen({98, -98}));
    // A drawn width under 190 ends less than 95 from the centre, so a tap at 98 is outside the
    // squashed picture yet inside the rect of half width 100. The click shows that the rect
    // decides.
    EXPECT_EQ(clicks, 2);
    world.StepSeconds(0.1f);
    EXPECT_GT(drawnWidth(), 201) << "it overshoots as it comes back";
    world.StepSeconds(0.5f);
    EXPECT_NEAR(drawnWidth(), 200, 0.01f) << "and rests at its size";
}

// The hook gets the control and whether it could act, and it runs on the press: the first entry is
// there before the release. Off sets no sound of its own, so its entry carries the default, "tap".
TEST_F(UiElementsTest, EveryPressIsToldToTheFeedbackInItsFrameDisabledOnesToo) {
    auto* canvas = MakeCanvas();
    auto* on = MakeButton("On", canvas->transform(), {-200, 0}, {200, 200}, nullptr);
    on->pressSound = "pop";
    MakeButton("Off", canvas->transform(), {200, 0}, {200, 200}, nullptr)->interactable = false;
    std::vector<std::string> heard;
    // The hook writes to a local list by reference, so it must be taken off again before this test
    // returns.
    engine::EventSystem::current()->pressFeedback = [&heard](const engine::Selectable& control,
                                                             bool interactable) {
        heard.push_back(control.gameObject()->name + (interactable ? " " : " disabled ") +
                        control.pressSound);
    };
    world.Step();
    engine::InputFeed::PressMouse(0, Screen({-200, 0}));
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"On pop"}));
    engine::InputFeed::ReleaseMouse(0, Screen({-200, 0}));
    world.Step();
    Tap(Screen({200, 0}));
    // Still a single entry for On: its release added nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"On pop", "Off disabled tap"}));
    engine::EventSystem::current()->pressFeedback = nullptr;
}

}  // namespace
