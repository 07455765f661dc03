// While the view moves (a pinch or a pan), the target draws the coverage it kept for each line,
// scaled, without rasterising it again; the first frame with the view held still is pixel for
// pixel the frame drawn from scratch. One coverage is kept per line, whatever changed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desktop/render/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"
#include "platform/render.h"
#include "support/test_world.h"

namespace {

using namespace engine;

constexpr int kWidth = 96, kHeight = 128;
constexpr float kSize = 4;  // the camera's orthographic size at the start

class MovingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.LoadEmpty();
        target_ = desktop::SdlDrawTarget::CreateOffscreen(kWidth, kHeight);
        pipeline().SetTarget(target_.get());
        reference_ = std::make_unique<RenderPipeline>(world_.world());
        reference_->SetDamageTracking(false);
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->orthographicSize = kSize;
        camera_->backgroundColor = Color::white();
        // One colour with round ends, a colour running along it, square ends and mitred joins.
        AddLine({{-2, -3, 0}, {-1, -1, 0}, {-2, 1, 0}, {-1, 3, 0}}, Color::red(), Color::red(), 4);
        AddLine({{0, -3, 0}, {1.5f, -2, 0}, {0.5f, 0, 0}, {1.5f, 2.5f, 0}}, Color::blue(), Color::green(), 4);
        AddLine({{-2.5f, 2, 0}, {0, 1.5f, 0}, {2.5f, 2.5f, 0}}, Color(0.2f, 0.6f, 0.2f, 0.7f),
                Color(0.2f, 0.6f, 0.2f, 0.7f), 0);
    }

    RenderPipeline& pipeline() { return world_.world().Extension<RenderPipeline>(); }

    LineRenderer* AddLine(std::vector<Vector3> points, Color start, Color end, int rounding) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        line->startWidth = line->endWidth = 0.5f;
        line->numCapVertices = line->numCornerVertices = rounding;
        line->SetColors(start, end);
        lines_.push_back(line);
        return line;
    }

    // The same frame drawn from scratch, into a target that kept nothing.
    std::shared_ptr<Texture> Fresh() {
        auto fresh = desktop::SdlDrawTarget::CreateOffscreen(kWidth, kHeight);
        reference_->Render(*fresh);
        return fresh->Capture();
    }

    // The first pixel where the frames differ, or success.
    static ::testing::AssertionResult Same(const Texture& a, const Texture& b) {
        for (std::size_t i = 0; i < a.pixels().size(); ++i) {
            if (a.pixels()[i] != b.pixels()[i]) {
                return ::testing::AssertionFailure()
                       << "pixel " << i % kWidth << ", " << i / kWidth << " is " << std::hex << a.pixels()[i]
                       << ", from scratch " << b.pixels()[i];
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Mean difference per channel, in 1/255 steps.
    static double MeanDifference(const Texture& a, const Texture& b) {
        double total = 0;
        for (std::size_t i = 0; i < a.pixels().size(); ++i) {
            for (int c = 0; c < 4; ++c) {
                total += std::abs(static_cast<int>((a.pixels()[i] >> (8 * c)) & 0xFF) -
                                  static_cast<int>((b.pixels()[i] >> (8 * c)) & 0xFF));
            }
        }
        return total / (4.0 * static_cast<double>(a.pixels().size()));
    }

    testing_world::TestWorld world_;
    std::unique_ptr<desktop::SdlDrawTarget> target_;
    std::unique_ptr<RenderPipeline> reference_;
    Camera* camera_ = nullptr;
    std::vector<LineRenderer*> lines_;
};

struct Gesture {
    const char* name;
    float endSize;        // the orthographic size it ends at
    Vector2 endPosition;  // where the camera ends
    bool redrawsAll;      // whether strokes cut off by the edges must be rasterised again meanwhile
};

class GestureTest : public MovingViewTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(GestureTest, DrawsWhatItKeptScaledThenExactlyOnceStill) {
    const Gesture& gesture = GetParam();
    const bool startsZoomedIn = gesture.redrawsAll;
    if (startsZoomedIn) camera_->orthographicSize = kSize / 2;
    world_.Step();
    ASSERT_TRUE(Same(*target_->Capture(), *Fresh()));
    const std::uint64_t rasterised = target_->strokesRasterised();
    const float startSize = camera_->orthographicSize;

    constexpr int kFrames = 6;
    for (int frame = 1; frame <= kFrames; ++frame) {
        const float t = static_cast<float>(frame) / kFrames;
        camera_->orthographicSize = startSize + (gesture.endSize - startSize) * t;
        camera_->transform()->SetPosition({gesture.endPosition.x * t, gesture.endPosition.y * t, -10});
        world_.Step();
        const auto drawn = target_->Capture();
        EXPECT_LT(MeanDifference(*drawn, *Fresh()), 3.0) << "frame " << frame << " of the gesture";
        EXPECT_EQ(target_->cachedStrokeCount(), lines_.size());
    }
    if (!gesture.redrawsAll) {
        EXPECT_EQ(target_->strokesRasterised(), rasterised) << "nothing rasterised while the view moved";
    }

    world_.Step();
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh())) << "once the view holds still";
    if (!gesture.redrawsAll) {
        EXPECT_EQ(target_->strokesRasterised(), rasterised + lines_.size())
            << "each line once, at the final scale";
    }
    EXPECT_EQ(target_->cachedStrokeCount(), lines_.size());
    world_.Step();
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh())) << "a frame later";
}

INSTANTIATE_TEST_SUITE_P(Gestures, GestureTest,
                         ::testing::Values(Gesture{"ZoomIn", kSize * 0.7f, {0, 0}, false},
                                           Gesture{"ZoomOut", kSize * 1.3f, {0, 0}, false},
                                           Gesture{"Pan", kSize, {0.6f, -0.35f}, false},
                                           Gesture{"ZoomInWhilePanning", kSize * 0.8f, {-0.4f, 0.5f}, false},
                                           Gesture{"ZoomOutFromCutOffLines", kSize, {0, 0}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(MovingViewTest, ALineDrawnOnKeepsOneCoverage) {
    LineRenderer* line = lines_.front();
    for (int i = 0; i < 20; ++i) {
        const Vector3 tip = line->GetPosition(line->positionCount() - 1);
        line->SetPositionCount(line->positionCount() + 1);
        line->SetPosition(line->positionCount() - 1, tip + Vector3(0.05f, i % 2 ? 0.05f : -0.05f, 0));
        world_.Step();
        EXPECT_EQ(target_->cachedStrokeCount(), lines_.size()) << "after point " << i;
    }
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh()));
}

TEST_F(MovingViewTest, ALineChangedWhileTheViewMovesIsRasterisedAgainAlone) {
    world_.Step();
    const std::uint64_t rasterised = target_->strokesRasterised();
    camera_->orthographicSize = kSize * 0.9f;
    lines_.front()->SetPosition(0, {-2.5f, -3.2f, 0});
    world_.Step();
    EXPECT_EQ(target_->strokesRasterised(), rasterised + 1);
    EXPECT_LT(MeanDifference(*target_->Capture(), *Fresh()), 3.0);
    world_.Step();
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh()));
}

}  // namespace
