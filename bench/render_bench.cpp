// The renderer on an offscreen portrait frame: the app's busiest screen (200 images, 50 texts, 200
// strokes), the strokes alone, and the colouring book's big picture while a child keeps drawing.
// Every case that keeps geometry between frames also has its frame right after a change.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "render_bench_world.h"

namespace {

using namespace engine;

std::shared_ptr<Sprite> TileSprite() {
    auto texture = std::make_shared<Texture>(64, 64, "tile");
    for (int py = 0; py < 64; ++py) {
        for (int px = 0; px < 64; ++px)
            texture->SetPixel(px, py, Color(px / 63.0f, py / 63.0f, 0.5f, (px + py) % 7 ? 1 : 0.5f));
    }
    return Sprite::Create(texture, 100);
}

// 200 images of 64x64 pixels; turned and scaled when `turned`, so their edges are anti-aliased too.
void AddImages(bool turned) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-3.4f, 3.4f), y(-6.2f, 6.2f), turn(0, 360), size(0.6f, 1.4f);
    const auto sprite = TileSprite();
    for (int i = 0; i < 200; ++i) {
        auto* object = GameObject::Create("Sprite");
        object->transform()->SetPosition({x(random), y(random), 0});
        if (turned) {
            object->transform()->SetRotation(Quaternion::Euler(0, 0, turn(random)));
            const float s = size(random);
            object->transform()->SetLocalScale({s, s, 1});
        }
        object->AddComponent<SpriteRenderer>()->sprite = sprite;
    }
}

class FullScene : public bench::BenchWorld {
public:
    FullScene() {
        AddImages(false);
        for (const bench::Polyline& line : bench::RandomWalks(200, 100, 7)) AddStroke(line);
        pipeline().AddOverlayPass(0, [](DrawTarget& target) {
            const auto font = Font::Default();
            for (int i = 0; i < 50; ++i) {
                const Rect area(20.0f + (i % 2) * 350, 20.0f + (i / 2) * 50, 330, 40);
                target.DrawText(font.get(), 24, "Letter " + std::to_string(i) + " is for apple", area,
                                TextAnchor::MiddleLeft, Color::black());
            }
        });
    }
};

void BM_FullFrame(benchmark::State& state) {
    FullScene scene;
    scene.FullFrame();
    for (auto _ : state) scene.FullFrame();
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame drawn in bands on 1 and 2 threads, in wall-clock time (run it on two cores).
void BM_FullFrameThreads(benchmark::State& state) {
    FullScene scene;
    scene.SetDrawingThreads(static_cast<int>(state.range(0)));
    scene.FullFrame();
    for (auto _ : state) scene.FullFrame();
}
BENCHMARK(BM_FullFrameThreads)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Images turned and scaled: every edge anti-aliased, every pixel filtered from the texture.
void BM_TurnedImages(benchmark::State& state) {
    bench::BenchWorld world;
    AddImages(true);
    world.FullFrame();
    for (auto _ : state) world.FullFrame();
}
BENCHMARK(BM_TurnedImages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The strokes with their geometry kept from the frame before.
void BM_StrokesAlone(benchmark::State& state) {
    bench::StrokeWorld world(bench::RandomWalks(200, 100, 7));
    world.FullFrame();
    for (auto _ : state) world.FullFrame();
}
BENCHMARK(BM_StrokesAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The strokes right after every one of them changed: their geometry is built again from the points.
void BM_StrokesAloneAfterAllChanged(benchmark::State& state) {
    bench::StrokeWorld world(bench::RandomWalks(200, 100, 7));
    world.FullFrame();
    float wobble = 0;
    for (auto _ : state) {
        wobble = wobble > 0 ? 0.0f : 0.001f;
        for (LineRenderer* line : world.strokes())
            line->SetPosition(0, line->GetPosition(1) + Vector3(wobble, 0, 0));
        world.FullFrame();
    }
}
BENCHMARK(BM_StrokesAloneAfterAllChanged)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The colouring book's picture: 300 finished strokes of 300 points, and a child still drawing.
class Picture : public bench::StrokeWorld {
public:
    Picture() : StrokeWorld(bench::RandomWalks(300, 300, 13)) {}
    // Moves the tip of the last stroke on by one point, as a drag does.
    void AddPoint() {
        LineRenderer* line = strokes().back();
        const Vector3 tip = line->GetPosition(line->positionCount() - 1);
        step_ = -step_;
        line->SetPositionCount(line->positionCount() + 1);
        line->SetPosition(line->positionCount() - 1, tip + Vector3(0.03f, step_, 0));
    }

private:
    float step_ = 0.02f;
};

void BM_PictureAddPoint(benchmark::State& state) {
    Picture picture;
    picture.Frame();
    for (auto _ : state) {
        picture.AddPoint();
        picture.Frame();
    }
}
BENCHMARK(BM_PictureAddPoint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PictureNothingChanged(benchmark::State& state) {
    Picture picture;
    picture.Frame();
    for (auto _ : state) picture.Frame();
}
BENCHMARK(BM_PictureNothingChanged)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
