// An offscreen portrait frame as the app's busiest screens draw it: 200 textured sprites, 200
// strokes of 100 points and 50 short texts.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "desktop/render/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"
#include "engine/world.h"
#include "platform/render.h"

namespace {

using namespace engine;

class RenderScene {
public:
    RenderScene() : world_(WorldOptions{}) {
        Console::Instance().SetEcho(false);
        desktop::InstallDefaultFont();
        world_.SetBuildList({{"Bench", [] {}}});
        world_.LoadSceneNow(0);
        target_ = desktop::SdlDrawTarget::CreateOffscreen(720, 1280);

        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->orthographicSize = 6.4f;  // 100 pixels per unit

        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-3.4f, 3.4f), y(-6.2f, 6.2f), step(-0.05f, 0.05f), hue(0, 1);
        auto texture = std::make_shared<Texture>(64, 64, "tile");
        for (int py = 0; py < 64; ++py) {
            for (int px = 0; px < 64; ++px) texture->SetPixel(px, py, Color(px / 63.0f, py / 63.0f, 0.5f, (px + py) % 7 ? 1 : 0.5f));
        }
        auto sprite = Sprite::Create(texture, 100);
        for (int i = 0; i < 200; ++i) {
            auto* object = GameObject::Create("Sprite");
            object->transform()->SetPosition({x(random), y(random), 0});
            object->AddComponent<SpriteRenderer>()->sprite = sprite;
        }
        for (int i = 0; i < 200; ++i) {
            auto* line = GameObject::Create("Stroke")->AddComponent<LineRenderer>();
            std::vector<Vector3> points;
            Vector3 at{x(random), y(random), 0};
            for (int p = 0; p < 100; ++p) {
                at += Vector3(step(random), step(random), 0);
                points.push_back(at);
            }
            line->SetPositions(std::move(points));
            line->startWidth = line->endWidth = 0.08f;
            line->numCapVertices = 4;
            line->numCornerVertices = 2;
            line->SetColors(Color(hue(random), hue(random), hue(random)), Color(hue(random), hue(random), hue(random)));
            strokes_.push_back(line);
        }
        world_.Extension<RenderPipeline>().AddOverlayPass(0, [](DrawTarget& target) {
            const auto font = Font::Default();
            for (int i = 0; i < 50; ++i) {
                const Rect area(20.0f + (i % 2) * 350, 20.0f + (i / 2) * 50, 330, 40);
                target.DrawText(font.get(), 24, "Letter " + std::to_string(i) + " is for apple", area,
                                TextAnchor::MiddleLeft, Color::black());
            }
        });
    }

    void Frame() { world_.Extension<RenderPipeline>().Render(*target_); }
    LineRenderer* stroke(int i) { return strokes_[static_cast<std::size_t>(i)]; }

private:
    World world_;
    std::unique_ptr<desktop::SdlDrawTarget> target_;
    std::vector<LineRenderer*> strokes_;
};

void BM_OffscreenFrame(benchmark::State& state) {
    RenderScene scene;
    scene.Frame();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The colouring book's case: the child keeps drawing, so one stroke changes every frame.
void BM_OffscreenFrameAfterOneStrokeChanged(benchmark::State& state) {
    RenderScene scene;
    scene.Frame();
    float wobble = 0;
    for (auto _ : state) {
        wobble += 0.01f;
        LineRenderer* line = scene.stroke(0);
        line->SetPosition(99, line->GetPosition(98) + Vector3(wobble, 0, 0));
        scene.Frame();
    }
}
BENCHMARK(BM_OffscreenFrameAfterOneStrokeChanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
