// While the view moves (a pinch or a pan), the target draws the coverage it kept for each line,
// scaled, without rasterising it again; the first frame with the view held still is pixel for
// pixel the frame drawn from scratch. One coverage is kept per line, whatever changed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "moving_view_fixture.h"
#include "platform/render.h"
#include "render/raster_target.h"

namespace {

using namespace engine;

constexpr float kSize = render_testing::MovingViewFixture::kSize;

class MovingViewTest : public render_testing::MovingViewFixture {
protected:
    void SetUp() override {
        MovingViewFixture::SetUp();
        // One colour with round ends, a colour running along it, square ends and mitred joins.
        AddLine({{-2, -3, 0}, {-1, -1, 0}, {-2, 1, 0}, {-1, 3, 0}}, Color::red(), Color::red(), 4);
        AddLine({{0, -3, 0}, {1.5f, -2, 0}, {0.5f, 0, 0}, {1.5f, 2.5f, 0}}, Color::blue(), Color::green(), 4);
        AddLine({{-2.5f, 2, 0}, {0, 1.5f, 0}, {2.5f, 2.5f, 0}}, Color(0.2f, 0.6f, 0.2f, 0.7f),
                Color(0.2f, 0.6f, 0.2f, 0.7f), 0);
    }

    LineRenderer* AddLine(std::vector<Vector3> points, Color start, Color end, int rounding) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        line->startWidth = line->endWidth = 0.5f;
        line->numCapVertices = line->numCornerVertices = rounding;
        line->SetColors(start, end);
        lines_.push_back(line);
        return line;
    }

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

// A frame drawn in part draws only the lines around what changed: the others keep their coverage
// while they wait, so a pencil passing over them later does not rasterise them again. The coverage
// of a line that went goes after a long idle while.
TEST_F(MovingViewTest, LinesAFrameDrawnInPartLeavesKeepTheirCoverageForLater) {
    world_.Step();
    // Drawn on in a corner away from the other lines for a hundred frames.
    LineRenderer* pencil = AddLine({{2.3f, -3.5f, 0}}, Color::black(), Color::black(), 4);
    for (int i = 1; i <= 100; ++i) {
        pencil->SetPositionCount(i + 1);
        pencil->SetPosition(i, {2.3f + 0.005f * static_cast<float>(i), -3.5f + (i % 2 ? 0.02f : 0.0f), 0});
        world_.Step();
    }
    ASSERT_EQ(target_->cachedStrokeCount(), lines_.size());
    const std::uint64_t rasterised = target_->strokesRasterised();
    // Then over the first two lines.
    pencil->SetPositionCount(102);
    pencil->SetPosition(101, {-1.5f, 0, 0});
    world_.Step();
    EXPECT_EQ(target_->strokesRasterised(), rasterised + 1) << "only the pencil's line";
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh()));

    GameObject::Destroy(lines_[1]->gameObject());
    for (std::uint64_t i = 0; i < render::kStrokeIdleFrames + render::kStrokeSweepEvery; ++i) {
        pencil->SetPosition(101, {-1.5f, i % 2 ? 0.01f : 0.0f, 0});
        world_.Step();
    }
    EXPECT_EQ(target_->cachedStrokeCount(), lines_.size() - 1) << "the line that went left nothing";
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh()));
}

}  // namespace
