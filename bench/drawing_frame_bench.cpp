// The colouring book's drawing frame (app logic, layout, routing and drawing into a 720x1280
// offscreen target) while a child draws on a picture that already holds 100 or 2,000 strokes:
// the cost per frame should not follow the number of strokes. Also what each stroke keeps.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "desktop/process_memory.h"
#include "desktop/render/sdl_draw_target.h"
#include "drawing/area.h"
#include "drawing/camera_zoom.h"
#include "drawing/game_manager.h"
#include "drawing/line.h"
#include "engine/render/render_pipeline.h"
#include "engine/world.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "scenes/build_list.h"

namespace {

using Quillon::Pictura::Logic::GameManager;

// The pack the build made beside this binary, or the one LEXIBO_CONTENT names.
std::filesystem::path PackRoot() {
    if (const char* given = std::getenv("LEXIBO_CONTENT")) return given;
    std::error_code ignored;
    const auto binary = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return binary.parent_path().parent_path() / "content";
}

class DrawnPicture {
public:
    // `framePerStroke`: a frame drawn after each stroke, as a child's session has.
    explicit DrawnPicture(int strokes, bool framePerStroke = false) {
        engine::Console::Instance().SetEcho(false);
        desktop::InstallImageLoader();
        desktop::InstallDefaultFont();
        world_.SetBuildList(BuildList(PackRoot()));
        if (!world_.LoadSceneNow(world_.BuildIndexOf("Game"))) return;
        target_ = desktop::SdlDrawTarget::CreateOffscreen(720, 1280);
        world_.Extension<engine::RenderPipeline>().SetTarget(target_.get());
        engine::InputFeed::MoveMouse({360, 680});
        for (int i = 0; i < 10; ++i) world_.RunFrame();
        manager_ = engine::FindObjectOfType<GameManager>();
        if (!manager_ || !manager_->drawCamera) return;
        for (int i = 0; i < strokes; ++i) {
            DrawStroke(24);
            if (framePerStroke) world_.RunFrame();
        }
        world_.RunFrame();
        // Every stroke drawn once, all of it on screen.
        coveragePerStroke_ = static_cast<double>(target_->cachedStrokeBytes()) /
                             static_cast<double>(std::max<std::size_t>(target_->cachedStrokeCount(), 1));
        // The stroke the child is drawing now.
        manager_->LineFeatureOnClickBegan();
        ok_ = manager_->currentLine != nullptr;
    }

    bool Usable(benchmark::State& state) const {
        if (ok_) return true;
        state.SkipWithError(
            "the content pack has no colouring book; build lexibo_content or set LEXIBO_CONTENT");
        return false;
    }
    // One frame of drawing on: the live stroke goes on by a point.
    void Frame() {
        at_ = {at_.x + 3, 640 + 40 * std::sin(at_.x / 30)};
        manager_->currentLine->AddPoint(manager_->drawCamera->ScreenToWorldPoint({at_.x, at_.y, 0}));
        world_.RunFrame();
    }
    // Once the live stroke has crossed the picture, it is taken away and a new one begun, outside
    // the timing: a frame's cost follows the live stroke's length, which must not grow with the
    // number of frames the benchmark happens to run.
    void BeginAgainAcross(benchmark::State& state) {
        if (at_.x <= 600) return;
        state.PauseTiming();
        manager_->CancelCurrentLine();
        manager_->LineFeatureOnClickBegan();
        at_ = {150, 640};
        // The old stroke gone and the new one listed.
        for (int i = 0; i < 2; ++i) world_.RunFrame();
        state.ResumeTiming();
    }
    // A pinch in, then out again, `frames` frames each way, through the screen's zoom buttons.
    void Zoom(int frames) {
        auto* zoom = engine::FindObjectOfType<Quillon::Pictura::Logic::CameraZoom>();
        if (!zoom) return;
        for (bool in : {true, false}) {
            zoom->zoomInPress = in;
            zoom->zoomOutPress = !in;
            for (int i = 0; i < frames; ++i) world_.RunFrame();
        }
        zoom->zoomInPress = zoom->zoomOutPress = false;
        for (int i = 0; i < 10; ++i) world_.RunFrame();
    }
    // One frame of a pinch that goes on: the zoom button held in for `frames` frames, then out,
    // and so on, so the view changes in every frame.
    void PinchFrame(int frames) {
        auto* zoom = engine::FindObjectOfType<Quillon::Pictura::Logic::CameraZoom>();
        if (!zoom) return;
        const bool in = (pinched_++ / frames) % 2 == 0;
        zoom->zoomInPress = in;
        zoom->zoomOutPress = !in;
        world_.RunFrame();
    }
    std::uint64_t strokesRasterised() const { return target_->strokesRasterised(); }
    std::uint64_t openingsScaled() const { return target_->openingsScaled(); }
    // The bytes the target keeps for each stroke of 24 points.
    void Report(benchmark::State& state) const {
        state.counters["coverage_bytes_per_stroke"] = coveragePerStroke_;
    }

private:
    // A stroke of `points` points, as a drag over the picture would leave it.
    void DrawStroke(int points) {
        manager_->LineFeatureOnClickBegan();
        Quillon::Pictura::Logic::Line* line = manager_->currentLine.get();
        if (!line) return;
        line->createPaintLines = false;
        std::uniform_real_distribution<float> x(120, 600), y(300, 1000), step(-8, 8);
        engine::Vector2 p{x(random_), y(random_)};
        for (int i = 0; i < points; ++i) {
            p += engine::Vector2(step(random_), step(random_));
            line->AddPoint(manager_->drawCamera->ScreenToWorldPoint({p.x, p.y, 0}));
        }
        manager_->LineFeatureOnClickReleased();
    }

    engine::World world_;
    std::unique_ptr<desktop::SdlDrawTarget> target_;
    GameManager* manager_ = nullptr;
    std::mt19937 random_{17};
    engine::Vector2 at_{150, 640};
    int pinched_ = 0;
    double coveragePerStroke_ = 0;
    bool ok_ = false;
};

void BM_DrawingFrame(benchmark::State& state) {
    const int strokes = static_cast<int>(state.range(0));
    DrawnPicture picture(strokes);
    if (!picture.Usable(state)) return;
    for (int i = 0; i < 5; ++i) picture.Frame();
    for (auto _ : state) {
        picture.BeginAgainAcross(state);
        picture.Frame();
    }
    picture.Report(state);
}
BENCHMARK(BM_DrawingFrame)
    ->Arg(100)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A frame of a zoom gesture on the drawing screen, its picture's regions, paper and outline under
// and over 500 strokes: the view changes every frame, so the whole frame is drawn again.
void BM_DrawingZoomFrame_500Strokes(benchmark::State& state) {
    DrawnPicture picture(500);
    if (!picture.Usable(state)) return;
    for (int i = 0; i < 5; ++i) picture.PinchFrame(40);
    const std::uint64_t rasterisedBefore = picture.strokesRasterised();
    const std::uint64_t scaledBefore = picture.openingsScaled();
    std::int64_t frames = 0;
    for (auto _ : state) {
        picture.PinchFrame(40);
        ++frames;
    }
    state.counters["strokes_rasterised_per_frame"] =
        static_cast<double>(picture.strokesRasterised() - rasterisedBefore) / static_cast<double>(frames);
    // Frames whose page, paper and regions came from the layer the target kept, scaled.
    state.counters["pictures_scaled_per_frame"] =
        static_cast<double>(picture.openingsScaled() - scaledBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_DrawingZoomFrame_500Strokes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A child's session: 2,000 strokes, each followed by a frame, then (second case) zooming in and out
// for 60 frames. Run each case alone for its process peak: the counter is the process's.
void BM_DrawingSessionPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        DrawnPicture picture(static_cast<int>(state.range(0)), /*framePerStroke=*/true);
        if (!picture.Usable(state)) return;
        if (state.range(1) != 0) picture.Zoom(30);
        picture.Report(state);
    }
    state.counters["peak_resident_mb"] = desktop::PeakResidentMegabytes();
}
// The 100-stroke case is the one CI's smoke run takes (the 2,000-stroke ones take a minute under
// the sanitizers).
BENCHMARK(BM_DrawingSessionPeakMemory)
    ->Args({100, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->ArgNames({"strokes", "zoom"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
