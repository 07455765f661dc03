// Keeping a picture: what writing down a picture of 5,000 strokes costs, from the scene to the
// synced file, and how large the file is.
// Target: at most 50 ms and 5 MB for 5,000 strokes of 40 points each (a tenth of them dripping),
// with their 5,000 undo steps.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "drawing/drawing_contents.h"
#include "drawing/drawn_record.h"
#include "drawing/history.h"
#include "drawing/picture_file.h"
#include "drawing/picture_snapshot.h"
#include "engine/storage/picture_folder.h"
#include "engine/world.h"
#include "platform/engine.h"
#include "platform/render/line_renderer.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace Quillon::Pictura::Logic;

// Together with kPoints this gives 5,000 × 40 = 200,000 recorded points, before the drips.
constexpr int kStrokes = 5000;
constexpr int kPoints = 40;

// Builds the scene once, in the constructor, so the benchmarks can read it again and again. The
// two pointers refer to objects living in world_ and are good only as long as this object is.
class PictureWorld {
public:
    PictureWorld() : world_(WorldOptions{}) {
        Console::Instance().SetEcho(false);
        world_.SetBuildList({{"Bench", [] {}}});
        world_.LoadSceneNow(0);
        shape_ = GameObject::CreateUI("Apple");
        auto* holder = GameObject::CreateUI("Apple Contents");
        contents_ = holder->AddComponent<DrawingContents>();
        auto* history = holder->AddComponent<History>();
        // A fixed seed gives the same strokes on every run of a build, so times and file sizes can
        // be compared.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> at(-2.5f, 2.5f);
        for (int s = 0; s < kStrokes; ++s) {
            auto* line = GameObject::CreateUI("Line", holder->transform());
            auto* renderer = line->AddComponent<LineRenderer>();
            auto* record = line->AddComponent<DrawnRecord>();
            record->tool = "Brush";
            record->content = "Red";
            record->thickness = 0.08f;
            Vector3 p{at(random), at(random), 0};
            for (int i = 0; i < kPoints; ++i) {
                record->points.push_back(p);
                p += Vector3(0.05f, 0.02f, 0);
            }
            // The renderer gets the very points the record holds, so what is shown and what is
            // recorded agree.
            renderer->SetPositions(record->points);
            renderer->SetColors(Color::red(), Color::red());
            renderer->sortingOrder = s + 1;
            // Strokes 0, 10, 20 and so on drip, 500 of the 5,000. By now p is one step past the
            // last recorded point, so the drip starts there and falls half a unit, as a child of
            // its line.
            if (s % 10 == 0) {
                auto* drip = GameObject::CreateUI("PaintLine", line->transform());
                drip->AddComponent<LineRenderer>()->SetPositions({p, p - Vector3(0, 0.5f, 0)});
            }
            auto step = std::make_shared<History::Element>();
            step->transform = line->transform();
            // The same order as the renderer's, 1 to 5,000, so each undo step matches its stroke.
            step->sortingOrder = s + 1;
            history->pool.push_back(step);
        }
        // The index of the last step, 4,999 for 5,000 steps.
        history->pointer = kStrokes - 1;
    }

    DrawingContents& contents() { return *contents_; }
    GameObject* shape() { return shape_; }

private:
    World world_;
    GameObject* shape_ = nullptr;
    DrawingContents* contents_ = nullptr;
};

void BM_PictureSave5000Strokes(benchmark::State& state) {
    PictureWorld picture;
    // The process number keeps benchmark programs running at the same time out of each other's
    // folders.
    const fs::path folder =
        fs::temp_directory_path() / ("lexibo-picture-bench-" + std::to_string(::getpid()));
    PictureFolder storage(folder);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Snapshot and encoding are both inside the timed loop, so each iteration starts again
        // from the scene.
        const std::string file = EncodePictureFile(TakePicture(picture.contents(), picture.shape()));
        std::string problem;
        if (!storage.Write("Apple", file, problem)) {
            state.SkipWithError(problem.c_str());
            // Leaves the loop and not the function, so the folder is still removed after a failed
            // write.
            break;
        }
        bytes = file.size();
    }
    // Millions of bytes, not mebibytes: a file of 5,000,000 bytes reads as 5.
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["strokes"] = kStrokes;
    // With an error code, a failed removal doesn't throw out of the benchmark.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_PictureSave5000Strokes)->Unit(benchmark::kMillisecond);

// The same picture written down without the file: what the main thread spends before the disk.
void BM_PictureEncode5000Strokes(benchmark::State& state) {
    // Built before the loop, so creating the strokes isn't timed.
    PictureWorld picture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodePictureFile(TakePicture(picture.contents(), picture.shape())));
    }
}
BENCHMARK(BM_PictureEncode5000Strokes)->Unit(benchmark::kMillisecond);

}  // namespace
