// Strokes of the colouring book: extending a long stroke with the grown curve against smoothing
// the whole stroke anew (measured side by side), and the drawing screen's frame and undo/redo
// with 300 finished strokes of 300 points and their drips.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "drawing/area.h"
#include "drawing/bezier_path.h"
#include "drawing/drawing_contents.h"
#include "drawing/game_manager.h"
#include "drawing/history.h"
#include "drawing/line.h"
#include "drawing/paint_line.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_manager.h"
#include "drawing/tool.h"
#include "engine/world.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A wandering pointer path whose points are all further apart than the stroke's spacing.
Vector3 PathPoint(int i) {
    const float t = static_cast<float>(i);
    return {-4 + std::fmod(0.07f * t, 8.0f), 3 * std::sin(0.05f * t) + 0.5f * std::sin(0.31f * t), 0};
}

GameObject* BuildShape() {
    auto* shape = GameObject::Create("Shape-1");
    auto* parts = GameObject::Create("Parts", shape->transform());
    for (int i = 0; i < 12; ++i) {
        auto* part = GameObject::Create("Part-" + std::to_string(i), parts->transform());
        part->transform()->SetPosition({-4 + 0.7f * static_cast<float>(i), 0, 0});
        part->AddComponent<SpriteRenderer>()->sortingOrder = i + 1;
        part->AddComponent<BoxCollider2D>()->size = {0.7f, 6};
        part->AddComponent<ShapePart>();
    }
    shape->SetActive(false);
    return shape;
}

void BuildDrawingScreen() {
    auto* camera = GameObject::Create("MainCamera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    auto* catalogue = GameObject::Create("ShapesManager")->AddComponent<ShapesManager>();
    auto entry = std::make_shared<ShapesManager::Shape>();
    entry->gameTemplate = BuildShape();
    catalogue->shapes.push_back(entry);
    GameObject::CreateUI("UndoButton")->AddComponent<Button>();
    auto* drawingArea = GameObject::CreateUI("DrawingArea");

    auto* drip = GameObject::CreateTemplate("PaintLineTemplate", true);
    drip->AddComponent<LineRenderer>();
    drip->AddComponent<PaintLine>();
    auto* stroke = GameObject::CreateTemplate("LineTemplate", true);
    stroke->AddComponent<LineRenderer>()->numCapVertices = 4;
    stroke->AddComponent<Line>()->paintLineTemplate = drip->transform();
    auto* brush = GameObject::CreateUI("Brush")->AddComponent<Tool>();
    brush->createPaintLines = true;

    auto* controllerObject = GameObject::Create("GameManager");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<GameManager>();
    controller->lineTemplate = stroke->transform();
    controller->drawingArea = drawingArea->transform();
    controller->drawCamera = camera->GetComponent<Camera>();
    controller->currentTool = brush;
    controllerObject->SetActive(true);
}

struct DrawingScreen {
    DrawingScreen() {
        Console::Instance().SetEcho(false);
        world.SetBuildList({{"Game", &BuildDrawingScreen}});
        world.LoadSceneNow(0);
        world.RunFrame(kFrame);
        manager = FindObjectOfType<GameManager>();
    }

    DrawingContents* contents() const { return Area::shapesDrawingContents.front(); }
    History* history() const { return contents()->GetComponent<History>(); }

    // A stroke drawn as the line feature draws it, one point per frame of 1/60 s: a drip every
    // ninth point (0.15 s), then released as drawn.
    void DrawFinishedStroke(int points) {
        manager->LineFeatureOnClickBegan();
        Line* line = manager->currentLine;
        for (int i = 0; i < points; ++i) {
            line->AddPoint(PathPoint(i));
            if (i > 0 && i % 9 == 0) line->CreatePaintLine(line->points.back());
        }
        manager->LineFeatureOnClickReleased();
    }

    World world;
    GameManager* manager = nullptr;
};

// Extending a stroke of 2,000 points by one point: the grown curve...
void BM_ExtendStroke_GrownCurve(benchmark::State& state) {
    DrawingScreen screen;
    const int length = static_cast<int>(state.range(0));
    screen.manager->LineFeatureOnClickBegan();
    Line* line = screen.manager->currentLine;
    line->createPaintLines = false;
    for (int i = 0; i < length; ++i) line->AddPoint(PathPoint(i));
    int next = length;
    for (auto _ : state) {
        line->AddPoint(PathPoint(next++));
        // Keep the stroke near its length: every 64 points, take them back (not timed).
        if (next == length + 64) {
            state.PauseTiming();
            line->points.resize(static_cast<std::size_t>(length));
            line->BezierInterpolate();
            next = length;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(line->lineRenderer->positionCount());
}
// Also at a tenth and ten times the length, to show the cost does not follow the length.
// A fixed count: the untimed resets would otherwise make the longest case run for minutes.
BENCHMARK(BM_ExtendStroke_GrownCurve)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(4096)
    ->Unit(benchmark::kMicrosecond);

// ...against smoothing the whole stroke anew and writing every vertex, as a new curve per point.
void BM_ExtendStroke_FullResmoothing(benchmark::State& state) {
    DrawingScreen screen;
    const int length = static_cast<int>(state.range(0));
    screen.manager->LineFeatureOnClickBegan();
    Line* line = screen.manager->currentLine;
    LineRenderer* renderer = line->lineRenderer;
    std::vector<Vector3> points;
    for (int i = 0; i < length; ++i) points.push_back(PathPoint(i));
    int next = length;
    for (auto _ : state) {
        points.push_back(PathPoint(next++));
        BezierPath path;
        path.Interpolate(points, 0.3f);
        const std::vector<Vector3> drawn = path.GetDrawingPoints2();
        const int count = static_cast<int>(drawn.size());
        renderer->SetPositionCount(count);
        for (int i = 0; i < count; ++i) renderer->SetPosition(i, drawn[static_cast<std::size_t>(i)]);
        if (next == length + 64) {
            points.resize(static_cast<std::size_t>(length));
            next = length;
        }
    }
    benchmark::DoNotOptimize(renderer->positionCount());
}
BENCHMARK(BM_ExtendStroke_FullResmoothing)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One frame of the drawing screen's app logic with 300 finished strokes of 300 points and their
// drips, which keep animating.
void BM_DrawingScreenFrame_300Strokes(benchmark::State& state) {
    DrawingScreen screen;
    for (int i = 0; i < 300; ++i) screen.DrawFinishedStroke(300);
    screen.world.RunFrame(kFrame);
    for (auto _ : state) screen.world.RunFrame(kFrame);
    state.counters["drips"] = static_cast<double>(FindObjectsOfType<PaintLine>().size());
}
BENCHMARK(BM_DrawingScreenFrame_300Strokes)->Unit(benchmark::kMicrosecond);

// One undo followed by one redo of the newest stroke on that screen.
void BM_UndoRedo_300Strokes(benchmark::State& state) {
    DrawingScreen screen;
    for (int i = 0; i < 300; ++i) screen.DrawFinishedStroke(300);
    screen.world.RunFrame(kFrame);
    History* history = screen.history();
    for (auto _ : state) {
        history->UnDo();
        history->Redo();
    }
    state.counters["per_step"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoRedo_300Strokes)->Unit(benchmark::kMicrosecond);

}  // namespace
