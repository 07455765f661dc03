// What the canvases draw, read back from a recording target: order, group alpha, text placement
// and alignment, shadows, fills and scaling.

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

using engine::Color;
using engine::Rect;
using engine::TextAnchor;
using engine::Vector2;

namespace {

using ui_testing::UiTest;

// Positions are offsets from the parent's centre. The screen centre is (360, 640), so Back starts
// at (360 - 100, 640 - 50) = (260, 590). Front's centre is (410, 650), which puts its corner at
// (400, 640). The parent comes first and so lies underneath.
TEST_F(UiTest, ImagesDrawInHierarchyOrderOnTheirScreenRects) {
    auto* canvas = MakeCanvas();
    auto* back = MakeGraphic("Back", canvas->transform(), {0, 0}, {200, 100});
    back->color = Color::red();
    MakeGraphic("Front", back->transform(), {50, 10}, {20, 20})->color = Color::blue();
    const auto target = Draw();
    ASSERT_EQ(target.geometry.size(), 2u);
    EXPECT_EQ(target.geometry[0].bounds(), Rect(260, 590, 200, 100));
    EXPECT_EQ(target.geometry[0].vertices[0].color, Color::red());
    EXPECT_EQ(target.geometry[1].bounds(), Rect(400, 640, 20, 20));
    // Front has no sprite, so its quad carries a colour and a null texture.
    EXPECT_EQ(target.geometry[1].texture, nullptr);
}

// High is created first yet must draw last, so creation order cannot pass for sorting order. The
// two colours tell the draws apart.
TEST_F(UiTest, CanvasesDrawBySortingOrder) {
    auto* high = MakeCanvas("High", 3);
    auto* low = MakeCanvas("Low", -1);
    MakeGraphic("OnHigh", high->transform(), {0, 0}, {10, 10})->color = Color::green();
    MakeGraphic("OnLow", low->transform(), {0, 0}, {10, 10})->color = Color::red();
    const auto target = Draw();
    ASSERT_EQ(target.geometry.size(), 2u);
    EXPECT_EQ(target.geometry[0].vertices[0].color, Color::red());
    EXPECT_EQ(target.geometry[1].vertices[0].color, Color::green());
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheHierarchyAndZeroDrawsNothing) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeGraphic("Panel", canvas->transform(), {0, 0}, {300, 300});
    panel->color = Color(1, 1, 1, 0.8f);
    auto* outer = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    outer->alpha = 0.5f;
    auto* inner = MakeGraphic("Inner", panel->transform(), {0, 0}, {100, 100});
    inner->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto target = Draw();
    ASSERT_EQ(target.geometry.size(), 2u);
    // Panel's own alpha times its group: 0.8 * 0.5 = 0.4. Inner gets the two group alphas, 0.5 *
    // 0.5 = 0.25; Panel's colour alpha is not passed down, or the result would be 0.2.
    EXPECT_FLOAT_EQ(target.geometry[0].vertices[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(target.geometry[1].vertices[0].color.a, 0.25f);

    // Zero on the outer group wipes out Inner as well, whatever its own group says, and such
    // graphics are left out rather than drawn transparent.
    outer->alpha = 0;
    target = Draw();
    EXPECT_TRUE(target.geometry.empty());
    // Still there for the pointer: alpha is only how it looks.
    EXPECT_EQ(world.world().Extension<engine::EventSystem>().RaycastTop(Screen({0, 0})), inner->gameObject());
}

struct AlignmentCase {
    const char* name;
    TextAnchor alignment;
};

// UiTest brings the canvas helpers and the parameter interface brings the case, so each alignment
// runs as a separate test.
class TextAlignmentTest : public UiTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentTest, TextIsDrawnInsideItsRectWithItsAlignment) {
    engine::Screen::SetSize(1440, 2560);  // twice the reference: canvas units are 2 pixels
    auto* canvas = MakeCanvas();
    auto* text = MakeGraphic<engine::Text>("Label", canvas->transform(), {-100, 50}, {200, 40});
    text->text = "Apple";
    text->fontSize = 24;
    text->alignment = GetParam().alignment;
    const auto target = Draw();
    ASSERT_EQ(target.texts.size(), 1u);
    const auto& call = target.texts[0];
    EXPECT_EQ(call.text, "Apple");
    EXPECT_EQ(call.alignment, GetParam().alignment);
    // At 2 pixels per unit the label's centre is (720 - 200, 1280 + 100) and its size 400x80. Its
    // corner is therefore (320, 1340), written here as offsets from the screen centre. The area is
    // the same for each alignment, which is handed on to the target beside it.
    EXPECT_EQ(call.area, Rect(720 - 400, 1280 + 60, 400, 80));
    // The font size scales with the canvas too: 24 * 2 = 48.
    EXPECT_EQ(call.pixelSize, 48);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{"UpperLeft", TextAnchor::UpperLeft},
                                           AlignmentCase{"MiddleCenter", TextAnchor::MiddleCenter},
                                           AlignmentCase{"LowerRight", TextAnchor::LowerRight}),
                         [](const auto& test) { return std::string(test.param.name); });

// The shadow is a second text call made before the real one, so it lies behind. The text starts at
// (360 - 50, 640 - 10) = (310, 630), and the distance (3, -2) moves the copy to (313, 628). The
// shadow's colour is left at its default, black at alpha 0.5, which the text's 0.5 brings to 0.25.
TEST_F(UiTest, AShadowDrawsAnOffsetCopyBehindInItsColour) {
    auto* canvas = MakeCanvas();
    auto* text = MakeGraphic<engine::Text>("Title", canvas->transform(), {0, 0}, {100, 20});
    text->text = "Hi";
    text->color = Color(1, 1, 1, 0.5f);
    auto* shadow = text->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectDistance = {3, -2};
    const auto target = Draw();
    ASSERT_EQ(target.texts.size(), 2u);
    EXPECT_EQ(target.texts[0].area, Rect(313, 628, 100, 20));
    EXPECT_EQ(target.texts[0].color, Color(0, 0, 0, 0.25f)) << "shadow alpha fades with the text's";
    EXPECT_EQ(target.texts[1].area, Rect(310, 630, 100, 20));
    EXPECT_EQ(target.texts[1].color, Color(1, 1, 1, 0.5f));
}

TEST_F(UiTest, AFilledImageDrawsItsShareFromTheOrigin) {
    auto* canvas = MakeCanvas();
    auto* bar = MakeGraphic("Bar", canvas->transform(), {0, 0}, {200, 20});
    bar->type = engine::Image::Type::Filled;
    bar->fillAmount = 0.25f;
    auto target = Draw();
    ASSERT_EQ(target.geometry.size(), 1u);
    // A quarter of 200 is 50, measured from the left edge at 260.
    EXPECT_EQ(target.geometry[0].bounds(), Rect(260, 630, 50, 20));
    // The texture coordinate stops at 0.25 as well, so the fill crops the picture instead of
    // squeezing it.
    EXPECT_FLOAT_EQ(target.geometry[0].vertices[2].uv.x, 0.25f);
    // Origin 1 measures from the right edge: 260 + 200 - 50 = 410.
    bar->fillOrigin = 1;
    target = Draw();
    EXPECT_EQ(target.geometry[0].bounds(), Rect(410, 630, 50, 20));
    bar->fillAmount = 0;
    EXPECT_TRUE(Draw().geometry.empty());
}

TEST_F(UiTest, PreserveAspectFitsTheSpriteInsideItsRect) {
    auto* canvas = MakeCanvas();
    auto* image = MakeGraphic("Picture", canvas->transform(), {0, 0}, {200, 100});
    auto texture = std::make_shared<engine::Texture>(40, 40);
    image->sprite = engine::Sprite::Create(texture);
    image->preserveAspect = true;
    const auto target = Draw();
    ASSERT_EQ(target.geometry.size(), 1u);
    // The square sprite grows by the smaller of 200/40 and 100/40, which is 2.5, to 100x100. It is
    // centred in the spare width, so x is 360 - 50 = 310 rather than the rect's own 260.
    EXPECT_EQ(target.geometry[0].bounds(), Rect(310, 590, 100, 100));
    EXPECT_EQ(target.geometry[0].texture, texture.get());
}

// Two separate switches are covered: the component turned off on an active object, and an enabled
// component on an inactive object.
TEST_F(UiTest, DisabledOrInactiveGraphicsDrawNothing) {
    auto* canvas = MakeCanvas();
    MakeGraphic("Off", canvas->transform(), {0, 0}, {10, 10})->SetEnabled(false);
    MakeGraphic("Hidden", canvas->transform(), {0, 0}, {10, 10})->gameObject()->SetActive(false);
    EXPECT_TRUE(Draw().geometry.empty());
}

}  // namespace
