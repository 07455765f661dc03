#pragma once
// Worlds for the render benchmarks: the engine, a camera at 100 pixels per unit over a white
// background, an offscreen 720x1280 target, and strokes from render_bench_scene.h.

#include <memory>
#include <string>
#include <vector>

#include "desktop/render/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"
#include "engine/world.h"
#include "platform/render.h"
#include "render_bench_scene.h"

namespace bench {

class BenchWorld {
public:
    BenchWorld() : world_(engine::WorldOptions{}) {
        engine::Console::Instance().SetEcho(false);
        desktop::InstallDefaultFont();
        world_.SetBuildList({{"Bench", [] {}}});
        world_.LoadSceneNow(0);
        target_ = desktop::SdlDrawTarget::CreateOffscreen(kFrameWidth, kFrameHeight);
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = kFrameHeight / (2 * kPixelsPerUnit);
        camera->backgroundColor = engine::Color::white();
    }

    engine::LineRenderer* AddStroke(const Polyline& polyline) {
        auto* line = engine::GameObject::Create("Stroke")->AddComponent<engine::LineRenderer>();
        std::vector<engine::Vector3> points;
        points.reserve(polyline.points.size());
        for (const engine::Vector2& p : polyline.points) points.emplace_back(p.x, p.y, 0);
        line->SetPositions(std::move(points));
        line->startWidth = line->endWidth = kStrokeWidthPixels / kPixelsPerUnit;
        line->numCapVertices = 4;
        line->numCornerVertices = 4;
        line->SetColors(polyline.color, polyline.color);
        return line;
    }

    engine::RenderPipeline& pipeline() { return world_.Extension<engine::RenderPipeline>(); }
    void SetDrawingThreads(int threads) { target_->SetDrawingThreads(threads); }
    // A frame, drawn only where something changed.
    void Frame() { pipeline().Render(*target_); }
    // A frame of the world (its clock moves on), drawn only where something changed.
    void Step() {
        pipeline().SetTarget(target_.get());
        world_.RunFrame();
    }
    // A frame with every pixel drawn again.
    void FullFrame() {
        pipeline().InvalidateAll();
        Frame();
    }
    // 0xAABBGGRR at (x, y) from the top left.
    std::uint32_t PixelFromTop(int x, int y) {
        if (!captured_) captured_ = target_->Capture();
        return captured_->pixels()[static_cast<std::size_t>((kFrameHeight - 1 - y) * kFrameWidth + x)];
    }

private:
    engine::World world_;
    std::unique_ptr<desktop::SdlDrawTarget> target_;
    std::shared_ptr<engine::Texture> captured_;
};

// Only the strokes.
class StrokeWorld : public BenchWorld {
public:
    explicit StrokeWorld(const std::vector<Polyline>& lines) {
        for (const Polyline& line : lines) strokes_.push_back(AddStroke(line));
    }
    const std::vector<engine::LineRenderer*>& strokes() const { return strokes_; }

private:
    std::vector<engine::LineRenderer*> strokes_;
};

}  // namespace bench
