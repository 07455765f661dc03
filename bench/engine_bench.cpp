// Frame costs of the engine core: per-component dispatch and idle routine waiters.

#include <benchmark/benchmark.h>

#include "engine/world.h"
#include "platform/engine.h"

using namespace engine;

namespace {

class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Idle : public Component {};

class Sleeper : public Component {
public:
    Routine I_Sleep(float seconds) { co_await WaitForSeconds(seconds); }
};

struct QuietWorld {
    QuietWorld() {
        Console::Instance().SetEcho(false);
        world.SetBuildList({{"Bench", [] {}}});
        world.LoadSceneNow(0);
    }
    World world;
};

// Baseline: a frame with nothing in it, so the per-component figures below exclude fixed costs.
void BM_EmptyFrame(benchmark::State& state) {
    QuietWorld q;
    for (auto _ : state) q.world.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameDispatch(benchmark::State& state) {
    QuietWorld q;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* object = GameObject::Create("ticker");
        object->AddComponent<Ticker>();
        object->AddComponent<Idle>();  // overrides nothing, so it costs nothing per frame
    }
    q.world.RunFrame(1.0f / 60.0f);
    for (auto _ : state) q.world.RunFrame(1.0f / 60.0f);
    // Seconds per dispatched component (shown with an SI prefix: "5n" is 5 ns).
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

void BM_IdleRoutineWaiters(benchmark::State& state) {
    QuietWorld q;
    auto* sleeper = GameObject::Create("sleeper")->AddComponent<Sleeper>();
    for (int i = 0; i < state.range(0); ++i)
        sleeper->StartCoroutine(sleeper->I_Sleep(1e6f + static_cast<float>(i)));
    q.world.RunFrame(1.0f / 60.0f);
    for (auto _ : state) q.world.RunFrame(1.0f / 60.0f);
}
// A fixed count, so the routines are set up once rather than again for every run the library
// would make to calibrate a frame of a few microseconds. CI's smoke run takes the 1,000 case.
BENCHMARK(BM_IdleRoutineWaiters)->Arg(1000)->Arg(100000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
