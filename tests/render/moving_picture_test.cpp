// A picture's page, regions and strokes are composited once into a layer the target keeps while
// the view moves, and drawn from it scaled; the first frame with the view held still is pixel for
// pixel the frame drawn from scratch, and a region filled, a picture changed or a stroke added,
// undone or edited is never shown from the old layer.
//
// Groups: gestures (zoom, pan) drawn from the layer; region changes; stroke changes; a picture
// that keeps its place on the screen among the moving ones; what the layer's frames keep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desktop/render/opening_layer.h"
#include "moving_view_fixture.h"
#include "platform/render.h"
#include "render/raster_target.h"

namespace {

using namespace engine;

constexpr float kSize = render_testing::MovingViewFixture::kSize;

// White where a soft disc covers, its alpha alone varying: a region's mask.
std::shared_ptr<Texture> Disc(int side, float softness) {
    auto texture = std::make_shared<Texture>(side, side, "region");
    const float r = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            texture->SetPixel(x, y, Color(1, 1, 1, Mathf::Clamp01((r - d) / softness)));
        }
    }
    texture->Apply();
    return texture;
}

class MovingPictureTest : public render_testing::MovingViewFixture {
protected:
    void SetUp() override {
        MovingViewFixture::SetUp();
        camera_->backgroundColor = Color(0.8f, 0.85f, 0.9f, 1);
        // Overlapping regions with soft edges, one filled, under a line.
        regions_.push_back(AddRegion(Disc(40, 6), {-0.6f, 0.4f}, Color::white(), -3));
        regions_.push_back(AddRegion(Disc(32, 2), {0.5f, -0.3f}, Color(0.9f, 0.4f, 0.1f, 1), -2));
        regions_.push_back(AddRegion(Disc(24, 9), {0.1f, 1.2f}, Color(0.2f, 0.5f, 0.9f, 0.8f), -1));
        line_ = AddLine({{-2, -2, 0}, {0, 1, 0}, {2, -1, 0}}, Color::red());
    }

    LineRenderer* AddLine(std::vector<Vector3> points, Color colour) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        line->startWidth = line->endWidth = 0.3f;
        line->numCapVertices = line->numCornerVertices = 4;
        line->SetColors(colour, colour);
        return line;
    }

    SpriteRenderer* AddRegion(std::shared_ptr<Texture> mask, Vector2 at, Color colour, int order) {
        auto* object = GameObject::Create("Region");
        object->transform()->SetPosition({at.x, at.y, 0});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite::Create(std::move(mask), 16);
        renderer->color = colour;
        renderer->sortingOrder = order;
        return renderer;
    }

    // Whether the frames agree within a few steps a channel at the pixel under `world`.
    ::testing::AssertionResult Near(const Texture& a, const Texture& b, Vector2 world) const {
        const Vector3 at = camera_->WorldToScreenPoint({world.x, world.y, 0});
        const std::size_t i = static_cast<std::size_t>(at.y) * kWidth + static_cast<std::size_t>(at.x);
        for (int c = 0; c < 4; ++c) {
            const int pa = static_cast<int>((a.pixels()[i] >> (8 * c)) & 0xFF);
            const int pb = static_cast<int>((b.pixels()[i] >> (8 * c)) & 0xFF);
            if (std::abs(pa - pb) > 6)
                return ::testing::AssertionFailure()
                       << std::hex << a.pixels()[i] << ", from scratch " << b.pixels()[i];
        }
        return ::testing::AssertionSuccess();
    }

    // The largest difference of a channel anywhere, in 1/255 steps.
    static int MostDifferent(const Texture& a, const Texture& b) {
        int most = 0;
        for (std::size_t i = 0; i < a.pixels().size(); ++i) {
            for (int c = 0; c < 4; ++c) {
                most = std::max(most, std::abs(static_cast<int>((a.pixels()[i] >> (8 * c)) & 0xFF) -
                                               static_cast<int>((b.pixels()[i] >> (8 * c)) & 0xFF)));
            }
        }
        return most;
    }

    // A frame with every pixel drawn again.
    void WholeFrame() {
        pipeline().InvalidateAll();
        world_.Step();
    }

    std::vector<SpriteRenderer*> regions_;
    LineRenderer* line_ = nullptr;

    LineRenderer* last_ = nullptr;  // the line drawn last, when a test adds one

public:
    void DrawNew() { AddLine({{-1.5f, 1.5f, 0}, {1.5f, 1.5f, 0}}, Color::blue()); }
    void Undo() { line_->gameObject()->SetActive(false); }
    void DrawOn() { line_->SetPosition(2, {1, 2, 0}); }
    // Drawn after lines that moved with the view, so the layer's frames take its call down.
    void DrawOnLast() { last_->SetPosition(1, {0, 2.2f, 0}); }
};

struct Gesture {
    const char* name;
    float endSize;        // the orthographic size it ends at
    Vector2 endPosition;  // where the camera ends
};

class PictureGestureTest : public MovingPictureTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(PictureGestureTest, DrawsTheLayerScaledThenExactlyOnceStill) {
    const Gesture& gesture = GetParam();
    world_.Step();
    ASSERT_TRUE(Same(*target_->Capture(), *Fresh()));

    constexpr int kFrames = 6;
    float layerSize = 0;  // the view's size when the layer was taken
    for (int frame = 1; frame <= kFrames; ++frame) {
        const std::uint64_t scaled = target_->openingsScaled();
        const float t = static_cast<float>(frame) / kFrames;
        camera_->orthographicSize = kSize + (gesture.endSize - kSize) * t;
        camera_->transform()->SetPosition({gesture.endPosition.x * t, gesture.endPosition.y * t, -10});
        world_.Step();
        // The first frame of the gesture is drawn exactly, and kept for the rest unless it would be
        // magnified too far, when it is taken again.
        const bool fromLayer =
            frame > 1 && layerSize / camera_->orthographicSize <= desktop::kLayerMaxMagnification;
        if (!fromLayer) layerSize = camera_->orthographicSize;
        EXPECT_EQ(target_->openingsScaled(), scaled + (fromLayer ? 1 : 0))
            << "frame " << frame << " of the gesture";
        EXPECT_LT(MeanDifference(*target_->Capture(), *Fresh()), 3.0) << "frame " << frame;
    }

    const std::uint64_t scaled = target_->openingsScaled();
    world_.Step();
    EXPECT_EQ(target_->openingsScaled(), scaled) << "once the view holds still";
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh())) << "once the view holds still";
    WholeFrame();
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh())) << "drawn whole again";
}

INSTANTIATE_TEST_SUITE_P(Gestures, PictureGestureTest,
                         ::testing::Values(Gesture{"ZoomIn", kSize * 0.7f, {0, 0}},
                                           Gesture{"ZoomOut", kSize * 1.2f, {0, 0}},
                                           Gesture{"Pan", kSize, {0.3f, -0.2f}},
                                           Gesture{"ZoomInWhilePanning", kSize * 0.8f, {-0.4f, 0.5f}}),
                         [](const auto& test) { return std::string(test.param.name); });

// What changes a region's pixels: its fill, its mask's pixels, another picture.
struct Change {
    const char* name;
    void (*apply)(SpriteRenderer& region);
};

class PictureChangeTest : public MovingPictureTest, public ::testing::WithParamInterface<Change> {};

TEST_P(PictureChangeTest, IsNeverShownFromTheOldLayer) {
    world_.Step();
    const std::uint64_t scaled = target_->openingsScaled();
    const auto zoom = [this] {
        camera_->orthographicSize *= 0.95f;
        world_.Step();
    };
    // A gesture under way: its first frame took the layer, the second drew from it.
    zoom();
    zoom();
    ASSERT_EQ(target_->openingsScaled(), scaled + 1);

    GetParam().apply(*regions_[1]);
    zoom();
    EXPECT_EQ(target_->openingsScaled(), scaled + 1) << "the changed opening drawn exactly";
    zoom();
    EXPECT_EQ(target_->openingsScaled(), scaled + 2) << "and kept as the layer the gesture goes on with";
    EXPECT_TRUE(Near(*target_->Capture(), *Fresh(), {0.5f, -0.3f})) << "the changed region as it is now";

    world_.Step();
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh())) << "once the view holds still";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PictureChangeTest,
    ::testing::Values(Change{"Fill", [](SpriteRenderer& r) { r.color = Color(0.3f, 0.7f, 0.2f, 1); }},
                      Change{"MaskEdited",
                             [](SpriteRenderer& r) {
                                 r.sprite->texture()->SetPixel(10, 10, Color(1, 1, 1, 0));
                                 r.sprite->texture()->Apply();
                             }},
                      Change{"OtherPicture",
                             [](SpriteRenderer& r) { r.sprite = Sprite::Create(Disc(28, 1), 16); }}),
    [](const auto& test) { return std::string(test.param.name); });

// What changes the strokes: one drawn, one undone, one drawn on; during a gesture or between two.
struct StrokeChange {
    const char* name;
    bool betweenGestures;
    Vector2 where;  // a point of the picture the change shows at
    void (*apply)(MovingPictureTest& test);
};

class PictureStrokeChangeTest : public MovingPictureTest, public ::testing::WithParamInterface<StrokeChange> {
protected:
    void SetUp() override {
        MovingPictureTest::SetUp();
        // So strokes are left when one is undone.
        last_ = AddLine({{-2, 2.5f, 0}, {-1, 3, 0}}, Color::green());
    }
};

TEST_P(PictureStrokeChangeTest, IsNeverShownFromTheOldLayer) {
    const StrokeChange& change = GetParam();
    world_.Step();
    const auto zoom = [this] {
        camera_->orthographicSize *= 0.97f;
        world_.Step();
    };
    zoom();
    zoom();
    const std::uint64_t scaled = target_->openingsScaled();
    ASSERT_GT(scaled, 0u) << "the gesture drew from its layer";
    if (change.betweenGestures) world_.Step();

    change.apply(*this);
    zoom();
    EXPECT_EQ(target_->openingsScaled(), scaled) << "the changed picture drawn exactly";
    EXPECT_TRUE(Near(*target_->Capture(), *Fresh(), change.where)) << "the stroke as it is now";
    zoom();
    zoom();
    EXPECT_GT(target_->openingsScaled(), scaled) << "and kept as the layer the gesture goes on with";
    EXPECT_TRUE(Near(*target_->Capture(), *Fresh(), change.where)) << "the layer shows it as it is now";

    world_.Step();
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh())) << "once the view holds still";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PictureStrokeChangeTest,
    ::testing::Values(
        StrokeChange{"Drawn", false, {0, 1.5f}, [](MovingPictureTest& test) { test.DrawNew(); }},
        StrokeChange{"Undone", false, {-1, -0.5f}, [](MovingPictureTest& test) { test.Undo(); }},
        StrokeChange{"DrawnOn", false, {0.5f, 1.5f}, [](MovingPictureTest& test) { test.DrawOn(); }},
        StrokeChange{"DrawnOnLast", false, {-0.5f, 2.5f}, [](MovingPictureTest& test) { test.DrawOnLast(); }},
        StrokeChange{
            "DrawnBetweenGestures", true, {0, 1.5f}, [](MovingPictureTest& test) { test.DrawNew(); }},
        StrokeChange{
            "UndoneBetweenGestures", true, {-1, -0.5f}, [](MovingPictureTest& test) { test.Undo(); }}),
    [](const auto& test) { return std::string(test.param.name); });

// A small picture that keeps its place on the screen (a cursor) among pictures and strokes that
// move with the view: the layer holds the rest, the cursor's box is drawn exactly every frame,
// whether the cursor comes among the regions the first frame of the gesture draws at once or after
// the strokes. Strokes back in sight as the gesture starts (after still frames whose opening went
// on past where they are drawn) let that first frame take the layer, the regions it drew at once
// in it and under the cursor's box; a cursor among those regions keeps them out of it.
struct FixedPicture {
    const char* name;
    int order;           // the cursor's sorting order: regions -3..-1, lines 0, an outline 2
    bool backInSight;    // the strokes hidden in the still frames, shown with the gesture's first
    int firstFromLayer;  // the gesture's first frame drawn from the layer
};

class FixedPictureTest : public MovingPictureTest, public ::testing::WithParamInterface<FixedPicture> {};

TEST_P(FixedPictureTest, IsDrawnInItsBoxAndNeverFromTheLayer) {
    const FixedPicture& fixed = GetParam();
    const Vector2 onScreen{0.4f, 0.3f};  // from the camera
    SpriteRenderer* cursor = AddRegion(Disc(8, 1), onScreen, Color(0.1f, 0.1f, 0.1f, 1), fixed.order);
    AddRegion(Disc(28, 2), {0.2f, -0.5f}, Color(0.3f, 0.2f, 0.6f, 0.7f), 2);
    world_.Step();
    if (fixed.backInSight) Undo();
    WholeFrame();
    WholeFrame();
    const std::uint64_t scaled = target_->openingsScaled();
    for (int frame = 1; frame <= 5; ++frame) {
        // By whole pixels (16 a unit), so the layer lands on the pixels of a fresh frame, and far
        // enough that a cursor left in the layer would show beside its box.
        const Vector2 at{0.5f * static_cast<float>(frame), -0.25f * static_cast<float>(frame)};
        camera_->transform()->SetPosition({at.x, at.y, -10});
        cursor->transform()->SetPosition({at.x + onScreen.x, at.y + onScreen.y, 0});
        if (frame == 1) line_->gameObject()->SetActive(true);
        world_.Step();
        const auto fromLayer = static_cast<std::uint64_t>(std::max(0, frame - fixed.firstFromLayer + 1));
        EXPECT_EQ(target_->openingsScaled(), scaled + fromLayer) << "frame " << frame;
        EXPECT_LE(MostDifferent(*target_->Capture(), *Fresh()), 8) << "frame " << frame;
    }
    world_.Step();
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh())) << "once the view holds still";
}

INSTANTIATE_TEST_SUITE_P(Places, FixedPictureTest,
                         ::testing::Values(FixedPicture{"OverTheStrokes", 1, false, 3},
                                           FixedPicture{"AmongTheRegions", -2, false, 3},
                                           FixedPicture{"OverStrokesBackInSight", 1, true, 2},
                                           FixedPicture{"AmongTheRegionsStrokesBackInSight", -2, true, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

// A stroke whose coverage the target let go (nobody drew it for a while) is drawn into the layer
// without keeping coverage for it again; once the view holds still it is rasterised and kept.
TEST_F(MovingPictureTest, TheLayerKeepsNoCoverageTheStillFramesLetGo) {
    for (std::uint64_t i = 0; i < render::kStrokeIdleFrames + render::kStrokeSweepEvery; ++i) world_.Step();
    ASSERT_EQ(target_->cachedStrokeCount(), 0u) << "still frames draw nothing, so the coverage went";
    for (int frame = 1; frame <= 3; ++frame) {
        camera_->orthographicSize *= 0.96f;
        world_.Step();
        EXPECT_EQ(target_->cachedStrokeCount(), 0u) << "frame " << frame << " of the gesture";
    }
    EXPECT_GT(target_->openingsScaled(), 0u);
    world_.Step();
    EXPECT_EQ(target_->cachedStrokeCount(), 1u) << "the line rasterised at the view's scale";
    EXPECT_TRUE(Same(*target_->Capture(), *Fresh())) << "once the view holds still";
}

}  // namespace
