/*
 * Checks the fixture camera's conversions between world, screen and viewport points, the effect of
 * its viewport rect, and which camera counts as the main one. The expected numbers depend on the
 * screen size, so a test that names pixels sets the size first. Points are compared axis by axis
 * through ExpectNear, and the round trips feed one conversion's result straight into its inverse.
 */
#include <string>

#include "render_fixture.h"

namespace {

using engine::Vector3;
using render_testing::RenderTest;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Half the height is 5 and the aspect is 200 / 100 = 2, so the view spans x -10 to 10 and y -5 to
// 5. World x 5 is then 5 / 20 past the middle, viewport 0.75. A screen point's z is the depth in
// front of the camera, here 10 for world z 0.
TEST_F(RenderTest, OrthographicSizeIsHalfTheViewHeightAndAspectSetsTheWidth) {
    engine::Screen::SetSize(200, 100);
    camera_->orthographicSize = 5;
    EXPECT_FLOAT_EQ(camera_->aspect(), 2);
    ExpectNear(camera_->ScreenToWorldPoint({0, 0, 10}), {-10, -5, 0});
    ExpectNear(camera_->ScreenToWorldPoint({200, 100, 10}), {10, 5, 0});
    ExpectNear(camera_->WorldToScreenPoint({0, 0, 0}), {100, 50, 10});
    ExpectNear(camera_->WorldToViewportPoint({5, 0, 0}), {0.75f, 0.5f, 10});
}

// The right half of a 200 by 100 screen is a square of 100 starting at x 100, so the view's centre
// lands at 100 + 50 = 150.
TEST_F(RenderTest, ViewportRectNarrowsThePixelRectAndTheAspect) {
    engine::Screen::SetSize(200, 100);
    camera_->viewportRect = {0.5f, 0, 0.5f, 1};
    const engine::Rect pixels = camera_->pixelRect();
    EXPECT_EQ(pixels, engine::Rect(100, 0, 100, 100));
    EXPECT_FLOAT_EQ(camera_->aspect(), 1);
    ExpectNear(camera_->WorldToScreenPoint({0, 0, 0}), {150, 50, 10});
}

struct RoundTripCase {
    const char* name;
    Vector3 cameraPosition;
    float cameraRoll;
    Vector3 world;
};

class CameraRoundTrip : public RenderTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Depth travels in the screen point's z, which is how the "Moved" case gets its world z of 2 back.
TEST_P(CameraRoundTrip, ScreenAndWorldPointsMapBackToThemselves) {
    camera_->orthographicSize = 6.4f;
    camera_->transform()->SetPosition(GetParam().cameraPosition);
    camera_->transform()->SetEulerAngles({0, 0, GetParam().cameraRoll});
    const Vector3 world = GetParam().world;
    const Vector3 screen = camera_->WorldToScreenPoint(world);
    ExpectNear(camera_->ScreenToWorldPoint(screen), world);
    ExpectNear(camera_->ViewportToWorldPoint(camera_->WorldToViewportPoint(world)), world);
    ExpectNear(camera_->ScreenToViewportPoint(screen), camera_->WorldToViewportPoint(world));
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(RoundTripCase{"Centred", {0, 0, -10}, 0, {1.5f, -2.25f, 0}},
                                           RoundTripCase{"Moved", {3, -4, -10}, 0, {-7, 9, 2}},
                                           RoundTripCase{"Rolled", {1, 1, -10}, 30, {2, 3, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderTest, MovingTheCameraMovesWhatItShows) {
    AddSprite("Sprite", {2, 0, 0}, 1, engine::Color::red());
    camera_->transform()->SetPosition({2, 0, -10});
    const auto frame = Render();
    EXPECT_TRUE(render_testing::Near(At(*frame, 0, 0), engine::Color::red()));
}

// The second camera has no tag at first, so disabling the tagged one leaves no main camera at all;
// being enabled is not enough.
TEST_F(RenderTest, MainIsTheEnabledCameraTaggedMainCamera) {
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), camera_);
    camera_->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
    other->gameObject()->tag = "MainCamera";
    EXPECT_EQ(engine::Camera::main(), other);
}

}  // namespace
