// The peer library stroking the render benchmark's polylines into an image of the same size, anti-
// aliased and aliased, and how far its anti-aliased picture is from ours.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <malloc.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "render_bench_scene.h"
#include "render_bench_world.h"

namespace {

class CairoCanvas {
public:
    CairoCanvas()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bench::kFrameWidth, bench::kFrameHeight)),
          cairo_(cairo_create(surface_)) {}
    ~CairoCanvas() {
        cairo_destroy(cairo_);
        cairo_surface_destroy(surface_);
    }
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void Draw(const std::vector<bench::Polyline>& lines, cairo_antialias_t antialias) {
        cairo_set_source_rgb(cairo_, 1, 1, 1);
        cairo_paint(cairo_);
        cairo_set_antialias(cairo_, antialias);
        cairo_set_line_width(cairo_, bench::kStrokeWidthPixels);
        cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
        for (const bench::Polyline& line : lines) {
            cairo_set_source_rgb(cairo_, line.color.r, line.color.g, line.color.b);
            for (const engine::Vector2& point : line.points) {
                const engine::Vector2 p = bench::ToImagePixels(point);
                cairo_line_to(cairo_, p.x, p.y);
            }
            cairo_stroke(cairo_);
        }
        cairo_surface_flush(surface_);
    }

    // Red, green or blue (0, 1, 2) of the pixel at (x, y) from the top left.
    int Channel(int x, int y, int channel) const {
        const auto* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        std::uint32_t pixel;
        std::memcpy(&pixel, row + x * 4, sizeof pixel);
        return static_cast<int>((pixel >> (16 - 8 * channel)) & 0xFF);
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cairo_;
};

void BM_CairoStrokes(benchmark::State& state, cairo_antialias_t antialias) {
    const auto lines = bench::RandomWalks(200, 100, 7);
    CairoCanvas canvas;
    for (auto _ : state) canvas.Draw(lines, antialias);
}
BENCHMARK_CAPTURE(BM_CairoStrokes, Antialiased, CAIRO_ANTIALIAS_DEFAULT)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_CairoStrokes, Aliased, CAIRO_ANTIALIAS_NONE)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Not a timing: draws both pictures once and reports the mean and largest difference per channel,
// in 1/255 steps, as counters.
void BM_StrokesDifferenceFromCairo(benchmark::State& state) {
    const auto lines = bench::RandomWalks(200, 100, 7);
    CairoCanvas canvas;
    canvas.Draw(lines, CAIRO_ANTIALIAS_DEFAULT);
    bench::StrokeWorld ours(lines);
    ours.Frame();
    double total = 0;
    int largest = 0;
    for (auto _ : state) {
        total = 0;
        largest = 0;
        for (int y = 0; y < bench::kFrameHeight; ++y) {
            for (int x = 0; x < bench::kFrameWidth; ++x) {
                const std::uint32_t pixel = ours.PixelFromTop(x, y);
                for (int c = 0; c < 3; ++c) {
                    const int difference =
                        std::abs(static_cast<int>((pixel >> (8 * c)) & 0xFF) - canvas.Channel(x, y, c));
                    total += difference;
                    largest = std::max(largest, difference);
                }
            }
        }
    }
    state.counters["mean_difference"] = total / (3.0 * bench::kFrameWidth * bench::kFrameHeight);
    state.counters["largest_difference"] = largest;
}
BENCHMARK(BM_StrokesDifferenceFromCairo)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

// glibc's allocator with the thresholds that suit the peer: its large scratch buffers stay in the
// heap instead of being mapped and unmapped for every stroke. Put back as they were when done.
class PeerAllocatorThresholds {
public:
    PeerAllocatorThresholds() {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    }
    ~PeerAllocatorThresholds() {
        mallopt(M_MMAP_THRESHOLD, kDefault);
        mallopt(M_TRIM_THRESHOLD, kDefault);
        malloc_trim(0);
    }
    PeerAllocatorThresholds(const PeerAllocatorThresholds&) = delete;
    PeerAllocatorThresholds& operator=(const PeerAllocatorThresholds&) = delete;

private:
    static constexpr int kDefault = 128 * 1024;
};

// Both stroke sets, anti-aliased, with the allocator tuned for the peer.
void BM_CairoStrokesTunedAllocator(benchmark::State& state, float stepPixels) {
    const auto lines = bench::RandomWalks(200, 100, 7, stepPixels);
    CairoCanvas canvas;
    PeerAllocatorThresholds tuned;
    canvas.Draw(lines, CAIRO_ANTIALIAS_DEFAULT);
    for (auto _ : state) canvas.Draw(lines, CAIRO_ANTIALIAS_DEFAULT);
}
BENCHMARK_CAPTURE(BM_CairoStrokesTunedAllocator, Steps5, 5.0f)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_CairoStrokesTunedAllocator, Steps8, bench::kWideStepPixels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Ours on the second set, every stroke rebuilt from its points (as BM_StrokesAloneAfterAllChanged).
void BM_StrokesAloneAfterAllChanged_Steps8(benchmark::State& state) {
    bench::StrokeWorld world(bench::RandomWalks(200, 100, 7, bench::kWideStepPixels));
    world.FullFrame();
    float wobble = 0;
    for (auto _ : state) {
        wobble = wobble > 0 ? 0.0f : 0.001f;
        for (engine::LineRenderer* line : world.strokes())
            line->SetPosition(0, line->GetPosition(1) + engine::Vector3(wobble, 0, 0));
        world.FullFrame();
    }
}
BENCHMARK(BM_StrokesAloneAfterAllChanged_Steps8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
