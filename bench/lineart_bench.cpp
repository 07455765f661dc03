// Segmenting a 1024 × 1024 line-art picture into its colouring regions (budget: at most 50 ms on
// one core), against the baseline of a plain paper flood (what a paint bucket does without
// closing gaps) on the same picture, in the same run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_budget.h"
#include "tools/lineart/letter_pictures.h"
#include "tools/lineart/line_mask.h"
#include "tools/lineart/segmentation.h"

namespace {

constexpr int kSize = 1024;

// Each picture is drawn on the first request for its name and then found by the linear search. The
// reference points into the vector, and adding another name can move the stored pictures, so
// callers take a fresh reference for each benchmark and don't hold one across calls.
const desktop::Picture& Drawn(const std::string& name) {
    static std::vector<std::pair<std::string, desktop::Picture>> drawn;
    for (const auto& [key, picture] : drawn) {
        if (key == name) return picture;
    }
    for (const auto& picture : lineart::LetterPictures()) {
        if (picture.name != name) continue;
        lineart::Sketch sketch(kSize);
        picture.draw(sketch);
        drawn.emplace_back(name, sketch.ToPicture());
        return drawn.back().second;
    }
    // An unknown name ends the program here, so no benchmark times a picture that was never drawn.
    std::abort();
}

// Squares of 12 pixels between lines of 4: some four thousand regions.
const desktop::Picture& Grid() {
    // Built on the first call and shared by both grid benchmarks. The pattern repeats every 16
    // pixels, 4 of line and 12 of paper, so 1024 / 16 = 64 squares fit along each side and 64 × 64
    // = 4096 in all.
    static const desktop::Picture grid = [] {
        desktop::Picture picture{kSize, kSize,
                                 std::vector<std::uint8_t>(std::size_t{kSize} * kSize * 4, 255)};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (x % 16 >= 4 && y % 16 >= 4) continue;
                std::uint8_t* pixel = &picture.rgba[(std::size_t{static_cast<unsigned>(y)} * kSize + x) * 4];
                // Alpha keeps its 255 from the fill, so the lines are opaque black on opaque
                // white.
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
        }
        return picture;
    }();
    return grid;
}

// Labels the 4-connected areas of paper, nothing more.
int PlainFlood(const desktop::Picture& art) {
    const auto lines = lineart::LineMask(art);
    std::vector<int> labels(lines.size(), 0);
    std::vector<std::size_t> queue;
    // A pixel enters the queue at most once per area, so this capacity is enough for the largest
    // one, and assign() below keeps it between areas.
    queue.reserve(lines.size());
    int count = 0;
    const std::size_t width = static_cast<std::size_t>(art.width);
    for (std::size_t start = 0; start < lines.size(); ++start) {
        if (lines[start] || labels[start]) continue;
        labels[start] = ++count;
        queue.assign(1, start);
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::size_t i = queue[head];
            const std::size_t x = i % width;
            // At a border the missing neighbour is replaced by the pixel itself, which already has
            // a label and is skipped. With a width of 1024, pixel 1023 gives itself and not 1024,
            // which begins the next row.
            for (const std::size_t next :
                 {x > 0 ? i - 1 : i, x + 1 < width ? i + 1 : i, i >= width ? i - width : i,
                  i + width < lines.size() ? i + width : i}) {
                if (lines[next] || labels[next]) continue;
                // Labelled when queued, not when taken out, so two neighbours can't both queue the
                // same pixel.
                labels[next] = count;
                queue.push_back(next);
            }
        }
    }
    return count;
}

void BM_SegmentPicture(benchmark::State& state, const desktop::Picture& (*art)()) {
    const desktop::Picture& picture = art();
    std::size_t regions = 0;
    // The budget's clock starts here, after art() has drawn the picture, so drawing isn't charged
    // to segmentation.
    const bench::Budget budget(50e-3, "segmenting a picture takes more than 50 ms");
    for (auto _ : state) {
        const auto result = lineart::Segment(picture);
        regions = result.regions.size();
        benchmark::DoNotOptimize(result.regions.data());
    }
    budget.Judge(state);
    state.counters["regions"] = static_cast<double>(regions);
}

void BM_PlainFlood(benchmark::State& state, const desktop::Picture& (*art)()) {
    const desktop::Picture& picture = art();
    for (auto _ : state) benchmark::DoNotOptimize(PlainFlood(picture));
}

// Plain functions, so a picture is drawn when its benchmark runs and not when it is registered.
const desktop::Picture& Zebra() { return Drawn("Zebra"); }
const desktop::Picture& Quilt() { return Drawn("Quilt"); }

}  // namespace

BENCHMARK_CAPTURE(BM_PlainFlood, zebra_baseline, Zebra)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SegmentPicture, zebra, Zebra)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SegmentPicture, quilt, Quilt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainFlood, grid_baseline, Grid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SegmentPicture, grid_4096_regions, Grid)->Unit(benchmark::kMillisecond);
