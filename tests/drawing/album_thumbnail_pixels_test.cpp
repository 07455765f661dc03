// A thumbnail draws a stroke as the drawing screen does, as one shape: where its pieces overlap
// (joins, a stroke crossing itself) the colour is the same as along it, and the same as on the
// drawing screen.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "desktop/render/sdl_draw_target.h"
#include "drawing/table_shape_preview.h"
#include "engine/ui/screen_painter.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/screen.h"
#include "support/test_world.h"

namespace {

using namespace engine;
using Quillon::Pictura::Logic::TableShapePreview;

constexpr int kSide = 200;

int Byte(float channel) { return static_cast<int>(std::lround(channel * 255)); }

class ThumbnailPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(kSide, kSide);
        world_.LoadEmpty();
        auto* cameraObject = GameObject::Create("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->orthographicSize = 2;  // 50 pixels a unit, as the thumbnail below
        shape_ = GameObject::CreateUI("Shape");
        shape_->transform()->asRect()->sizeDelta = {4, 4};
        drawing_ = GameObject::CreateUI("Drawing");
        auto* strokeObject = GameObject::Create("Line", drawing_->transform());
        stroke_ = strokeObject->AddComponent<LineRenderer>();
        // A zigzag of a half-transparent brush, with round ends and joins, over itself at the end.
        stroke_->SetPositions({{-1.5f, -1, 0}, {-0.5f, 1, 0}, {0.5f, -1, 0}, {1.5f, 1, 0}, {-1.5f, 0.2f, 0}});
        stroke_->startWidth = stroke_->endWidth = 0.5f;
        stroke_->numCapVertices = 8;
        stroke_->numCornerVertices = 6;
        stroke_->SetColors(Color(230 / 255.0f, 40 / 255.0f, 50 / 255.0f, 0.6f),
                           Color(230 / 255.0f, 40 / 255.0f, 50 / 255.0f, 0.6f));
    }

    std::shared_ptr<Texture> DrawingScreen() {
        auto target = desktop::SdlDrawTarget::CreateOffscreen(kSide, kSide);
        target->Clear(Color::white());
        stroke_->Draw(*target, *camera_);
        return target->Capture();
    }

    std::shared_ptr<Texture> Thumbnail() {
        auto* holder = GameObject::CreateUI("Preview");
        holder->transform()->asRect()->sizeDelta = {kSide, kSide};
        auto* preview = holder->AddComponent<TableShapePreview>();
        preview->shape = shape_;
        preview->drawing = drawing_;
        auto target = desktop::SdlDrawTarget::CreateOffscreen(kSide, kSide);
        target->Clear(Color::white());
        {
            ScreenPainter painter(*target);
            ScreenPainter::Style style;
            style.toScreen.origin = {kSide / 2.0f, kSide / 2.0f};
            painter.SetStyle(style);
            preview->Paint(painter);
        }
        return target->Capture();
    }

    testing_world::TestWorld world_;
    Camera* camera_ = nullptr;
    GameObject* shape_ = nullptr;
    GameObject* drawing_ = nullptr;
    LineRenderer* stroke_ = nullptr;
};

TEST_F(ThumbnailPixelsTest, AStrokesColourInTheThumbnailIsItsColourOnTheDrawingScreen) {
    const auto screen = DrawingScreen();
    const auto thumbnail = Thumbnail();
    // Along a segment, at two joins, where the last segment crosses the others, and at an end.
    const struct {
        const char* where;
        Vector2 world;
    } points[] = {{"a segment", {-1, 0}},
                  {"a join", {-0.5f, 1}},
                  {"a join", {0.5f, -1}},
                  {"a crossing", {-0.1f, 0.47f}},
                  {"an end", {1.5f, 1}}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        const int x = static_cast<int>(p.world.x * 50 + kSide / 2.0f);
        const int y = static_cast<int>(p.world.y * 50 + kSide / 2.0f);
        const Color expected = screen->GetPixel(x, y);
        const Color seen = thumbnail->GetPixel(x, y);
        EXPECT_LE(std::abs(Byte(seen.r) - Byte(expected.r)), 3) << Byte(seen.r) << " vs " << Byte(expected.r);
        EXPECT_LE(std::abs(Byte(seen.g) - Byte(expected.g)), 3) << Byte(seen.g) << " vs " << Byte(expected.g);
        EXPECT_LE(std::abs(Byte(seen.b) - Byte(expected.b)), 3) << Byte(seen.b) << " vs " << Byte(expected.b);
    }
    // And the screen's colour is the brush's once over the paper: no piece counted twice.
    const Color once = screen->GetPixel(static_cast<int>(-1 * 50 + kSide / 2.0f), kSide / 2);
    EXPECT_NEAR(Byte(once.g), Byte(0.4f + 0.6f * 40 / 255.0f), 3);
}

}  // namespace
