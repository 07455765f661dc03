// A frame drawn in bands of rows on several threads is byte for byte the frame drawn on one:
// images turned and translucent, meshes, strokes of one colour and of many, text, clears, frames
// drawn in part, and strokes drawn scaled while the view moves.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "desktop/render/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"
#include "engine/ui/ui_draw_pass.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace {

using namespace engine;

// Not a multiple of the tile rows, so the last band is short.
constexpr int kWidth = 120, kHeight = 203;

// One scene is drawn into three targets that differ only in their number of drawing threads, 1, 2
// and 3. The target with one thread comes first and is the reference the others are compared with.
// The scene is built once in SetUp; a test then changes it between frames and calls
// SameOnEveryThreadCount after each change.
class ThreadedDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop::InstallDefaultFont();
        world_.LoadEmpty();
        for (int threads : {1, 2, 3}) {
            auto target = desktop::SdlDrawTarget::CreateOffscreen(kWidth, kHeight);
            target->SetDrawingThreads(threads);
            targets_.push_back(std::move(target));
            // Each target has a pipeline of its own, and pipelines_[i] draws only into
            // targets_[i]. Both vectors are filled in the same loop so that their indices stay in
            // step.
            auto pipeline = std::make_unique<RenderPipeline>(world_.world());
            pipeline->AddOverlayPass(UiDrawPass::kOverlayOrder, [](DrawTarget& into) { DrawCanvases(into); });
            pipelines_.push_back(std::move(pipeline));
        }
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->orthographicSize = 5;
        camera_->backgroundColor = Color(0.9f, 0.9f, 0.8f, 1);

        auto texture = std::make_shared<Texture>(8, 8, "checks");
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                texture->SetPixel(x, y, (x + y) % 2 ? Color(1, 0.5f, 0, 1) : Color(0, 0.4f, 1, 0.5f));
        }
        texture->Apply();
        // The seed is fixed, so a failure can be repeated. The exact numbers do not decide the
        // verdict, because all three targets draw the same objects within one run.
        std::mt19937 random(3);
        std::uniform_real_distribution<float> place(-3, 3), unit(0, 1);
        for (int i = 0; i < 8; ++i) {
            auto* object = GameObject::Create("Sprite");
            object->transform()->SetPosition({place(random), place(random) * 1.5f, 0});
            object->transform()->SetRotation(Quaternion::Euler(0, 0, unit(random) * 360));
            auto* sprite = object->AddComponent<SpriteRenderer>();
            sprite->sprite = Sprite::Create(texture, 4 + unit(random) * 4);
            sprite->color = Color(1, 1, 1, 0.5f + 0.5f * unit(random));
            // Sprites and lines share the orders 0, 1 and 2, so the two kinds are mixed in the
            // drawing order and translucent shapes of both lie over each other.
            sprite->sortingOrder = i % 3;
        }
        for (int i = 0; i < 8; ++i) {
            auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
            // Each line is a random walk of 13 points: a start, then 12 steps of at most 0.75 on
            // either axis, short enough for a line to run over itself.
            std::vector<Vector3> points{{place(random), place(random) * 1.5f, 0}};
            for (int p = 0; p < 12; ++p)
                points.push_back(points.back() + Vector3(place(random) / 4, place(random) / 4, 0));
            line->SetPositions(points);
            line->startWidth = 0.2f + 0.4f * unit(random);
            line->endWidth = i % 3 == 0 ? 0.1f : line->startWidth;
            line->numCapVertices = line->numCornerVertices = i % 2 ? 4 : 0;
            line->SetColors(Color(unit(random), unit(random), unit(random), 0.8f),
                            i % 2 ? Color::blue() : Color(unit(random), unit(random), unit(random), 0.8f));
            line->sortingOrder = i % 3;
            // Kept so that a test can lengthen these lines later. The textured ribbon below is
            // left out and keeps its shape.
            lines_.push_back(line);
        }
        // A textured line draws as a mesh.
        auto* mesh = GameObject::Create("Ribbon")->AddComponent<LineRenderer>();
        mesh->SetPositions({{-3, -4, 0}, {0, -3, 0}, {3, -4.5f, 0}});
        mesh->startWidth = mesh->endWidth = 0.8f;
        mesh->material()->mainTexture = texture;

        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        auto* label = GameObject::CreateUI("Label", canvas->transform());
        label->transform()->asRect()->sizeDelta = {110, 60};
        auto* text = label->AddComponent<Text>();
        text->text = "Ab";
        text->fontSize = 40;
        text->color = Color(0.1f, 0.1f, 0.1f, 0.9f);
    }

    // Draws the frame into every target; the first pixel where one differs from one thread's.
    ::testing::AssertionResult SameOnEveryThreadCount() {
        // Every target is drawn before any is compared, so all of them go through the same
        // sequence of frames and what they keep from earlier frames stays comparable.
        for (std::size_t i = 0; i < targets_.size(); ++i) pipelines_[i]->Render(*targets_[i]);
        const auto one = targets_[0]->Capture();
        for (std::size_t t = 1; t < targets_.size(); ++t) {
            const auto other = targets_[t]->Capture();
            for (std::size_t i = 0; i < one->pixels().size(); ++i) {
                if (one->pixels()[i] != other->pixels()[i]) {
                    // The index counts along rows of kWidth pixels: 365 is x 5, y 3, as 3 * 120 +
                    // 5. Targets were made for 1, 2 and 3 threads in that order, so index t stands
                    // for t + 1 threads.
                    return ::testing::AssertionFailure()
                           << "pixel " << i % kWidth << ", " << i / kWidth << " on " << t + 1
                           << " threads is " << std::hex << other->pixels()[i] << ", on one "
                           << one->pixels()[i];
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Declared first and so destroyed last: the pipelines were built on this world and must go
    // before it.
    testing_world::TestWorld world_;
    std::vector<std::unique_ptr<desktop::SdlDrawTarget>> targets_;
    std::vector<std::unique_ptr<RenderPipeline>> pipelines_;
    // Points at a component of an object in world_, as the entries of lines_ do; the fixture
    // deletes neither.
    Camera* camera_ = nullptr;
    std::vector<LineRenderer*> lines_;
};

// The frames fall into three stretches: 0 to 5 add a point to one line each, 6 to 9 zoom and shift
// the camera, 10 and 11 change nothing and so check the view at rest after the pinch.
TEST_F(ThreadedDrawingTest, EveryFrameIsTheFrameDrawnOnOneThread) {
    ASSERT_TRUE(SameOnEveryThreadCount()) << "the first frame";
    for (int frame = 0; frame < 12; ++frame) {
        world_.Step();
        LineRenderer* line = lines_[static_cast<std::size_t>(frame) % lines_.size()];
        if (frame < 6) {
            // Drawing on: drawn only around the new end.
            line->SetPositionCount(line->positionCount() + 1);
            // The count has already grown by one, so count - 1 is the new point and count - 2 the
            // old end. From 13 points to 14, point 13 is set to point 12 plus (0.2, 0.1).
            line->SetPosition(line->positionCount() - 1,
                              line->GetPosition(line->positionCount() - 2) + Vector3(0.2f, 0.1f, 0));
        } else if (frame < 10) {
            // A pinch: the strokes drawn scaled from what each target kept.
            camera_->orthographicSize *= 0.93f;
            camera_->transform()->SetPosition({0.1f * static_cast<float>(frame - 5), 0, -10});
        }
        ASSERT_TRUE(SameOnEveryThreadCount()) << "frame " << frame;
    }
}

// Icons over the picture while the view moves: every frame draws them again, most from the samples
// each band's rasteriser kept, one moving by whole pixels and one by parts of a pixel.
TEST_F(ThreadedDrawingTest, IconsDrawnAgainFromWhatWasKeptAreTheFramesDrawnOnOneThread) {
    // Every fourth diagonal is fully clear and the rest run from alpha 0.3 at the left to 0.85 at
    // the right, so blending differs from pixel to pixel.
    auto texture = std::make_shared<Texture>(12, 12, "icon");
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            texture->SetPixel(x, y,
                              Color(x / 12.0f, y / 12.0f, 0.5f, (x + y) % 4 == 0 ? 0.0f : 0.3f + 0.05f * x));
    }
    texture->Apply();
    auto* canvas = FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    std::vector<RectTransform*> icons;
    for (int i = 0; i < 4; ++i) {
        auto* icon = GameObject::CreateUI("Icon", canvas->transform());
        RectTransform* rect = icon->transform()->asRect();
        // Sizes and positions have fractions, which puts icon edges inside pixels. The 45 between
        // neighbours spreads the four icons up the frame, over rows that different threads draw.
        rect->sizeDelta = {33.5f + 4 * static_cast<float>(i), 29.25f};
        rect->SetAnchoredPosition(
            {-30.25f + 20 * static_cast<float>(i), -70.5f + 45 * static_cast<float>(i)});
        auto* image = icon->AddComponent<Image>();
        image->sprite = Sprite::Create(texture);
        image->color = i % 2 ? Color(0.9f, 0.6f, 0.3f, 0.8f) : Color::white();
        icons.push_back(rect);
    }
    for (int frame = 0; frame < 8; ++frame) {
        world_.Step();
        camera_->orthographicSize *= 0.95f;
        // Icons 0 and 1 stand still. Icon 3 moves 0.375 across, so over the 8 frames it takes
        // eight different offsets within a pixel and ends 3 pixels along.
        icons[2]->SetAnchoredPosition(icons[2]->anchoredPosition() + Vector2(1, -2));
        icons[3]->SetAnchoredPosition(icons[3]->anchoredPosition() + Vector2(0.375f, 0.25f));
        ASSERT_TRUE(SameOnEveryThreadCount()) << "frame " << frame;
    }
}

}  // namespace
