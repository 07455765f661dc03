// Video decoding against real time: a 640x360 clip decoded to RGBA on one core, straight from
// the decoder and through a player stepped at 60 frames a second. The realtime counter is
// seconds of clip per second of wall time; the target is at least 4.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/media/media.h"
#include "desktop/media/test_clip_writer.h"
#include "engine/world.h"
#include "platform/render/texture.h"
#include "platform/video.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 30;
constexpr double kSeconds = 10;

// One clip for the whole run, removed at exit.
class BenchClip {
public:
    // The process id in the name keeps two runs on one machine from writing over each other's
    // clip.
    BenchClip()
        : path_((std::filesystem::temp_directory_path() /
                 ("lexibo-bench-" + std::to_string(::getpid()) + "-640x360.mp4"))
                    .string()) {
        desktop::WriteTestClip(path_, kWidth, kHeight, kSeconds, kFps, true);
    }
    ~BenchClip() {
        // The overload that takes an error_code reports a failed removal instead of throwing,
        // since an exception leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The clip is written on the first call, which both benchmarks make before their timed loops, so
// encoding is not measured. Later calls reuse the same file, and the static's destructor removes
// it.
const std::string& ClipPath() {
    static BenchClip clip;
    return clip.path();
}

void BM_DecodeToRgba(benchmark::State& state) {
    engine::Texture target(kWidth, kHeight);
    std::string error;
    auto decoder = desktop::OpenVideoFile(ClipPath(), error, 1);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int frames = decoder->info().frameCount;
    for (auto _ : state) {
        // Each iteration has to rewind, because the loop below leaves the decoder at the end of
        // the clip and a second pass would decode nothing.
        decoder->Seek(0);
        int decoded = 0;
        while (decoder->DecodeNext(&target)) ++decoded;
        benchmark::DoNotOptimize(target.pixels().data());
        if (decoded != frames) state.SkipWithError("the clip decoded to fewer frames than it has");
    }
    // A clip of 300 frames at 30 a second adds 10 seconds per iteration. kIsRate divides the sum
    // by the elapsed time, which UseRealTime makes wall time, so 5 iterations in 10 seconds give
    // 50 / 10 = 5.
    state.counters["realtime"] =
        benchmark::Counter(frames / static_cast<double>(kFps) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeToRgba)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayerAt60Hz(benchmark::State& state) {
    engine::Console::Instance().SetEcho(false);
    desktop::InstallMediaLoaders();
    engine::World world;
    world.SetBuildList({{"Bench", [] {}}});
    world.LoadSceneNow(0);
    auto clip = engine::VideoClip::Load(ClipPath());
    if (!clip) {
        state.SkipWithError("cannot open the benchmark clip");
        return;
    }
    auto* player = engine::GameObject::Create("screen")->AddComponent<engine::VideoPlayer>();
    player->clip = clip;
    for (auto _ : state) {
        // Playback is started again for each iteration and stepped until the player stops by
        // itself. At 1/60 second a step, a 10 second clip takes about 600 frames, two for each of
        // its own.
        player->Play();
        while (player->isPlaying()) world.RunFrame(1.0f / 60);
    }
    state.counters["realtime"] = benchmark::Counter(clip->length() * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerAt60Hz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
