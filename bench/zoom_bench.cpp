// Zooming into a picture of 500 strokes: a frame while the pinch keeps going (the view changes
// every frame), and the frame after it settles, when every stroke is drawn exactly again.

#include <benchmark/benchmark.h>

#include "platform/engine/instantiate.h"
#include "render_bench_world.h"

namespace {

using namespace engine;

class ZoomedPicture : public bench::StrokeWorld {
public:
    ZoomedPicture() : StrokeWorld(bench::RandomWalks(500, 100, 7)), camera_(FindObjectOfType<Camera>()) {
        Step();
    }
    // The pinch moves on: in to twice the size and out again, a little each frame.
    void Pinch() {
        step_ = size_ <= 0.5f * kSize ? 1.0f : size_ >= kSize ? -1.0f : step_;
        size_ += step_ * 0.01f * kSize;
        camera_->orthographicSize = size_;
        Step();
    }

private:
    static constexpr float kSize = bench::kFrameHeight / (2 * bench::kPixelsPerUnit);
    Camera* camera_;
    float size_ = kSize, step_ = -1;
};

void BM_ZoomGestureFrame_500Strokes(benchmark::State& state) {
    ZoomedPicture picture;
    for (int i = 0; i < 3; ++i) picture.Pinch();
    for (auto _ : state) picture.Pinch();
}
BENCHMARK(BM_ZoomGestureFrame_500Strokes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The frame after the pinch stops: each stroke rasterised at the final scale.
void BM_ZoomSettleFrame_500Strokes(benchmark::State& state) {
    ZoomedPicture picture;
    for (auto _ : state) {
        state.PauseTiming();
        picture.Pinch();
        state.ResumeTiming();
        picture.Step();
    }
}
BENCHMARK(BM_ZoomSettleFrame_500Strokes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
