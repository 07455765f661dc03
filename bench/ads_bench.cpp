// The interstitial gate when it shows nothing: most navigation steps take this road, so it must
// stay well under a microsecond (budget: 1 us per call). Baseline: calling the continuation
// directly.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_interstitial_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/remote_config_control.h"
#include "bench_budget.h"
#include "engine/world.h"
#include "platform/attribution.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "sdk/ads/install_ads.h"

namespace {

constexpr double kBudgetSeconds = 1e-6;

class NullAttribution : public platform::AttributionSdk {
public:
    void SendEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {}
};

struct AdWorld {
    explicit AdWorld(bool engaged) {
        engine::Console::Instance().SetEcho(false);
        // The gate's diagnostic lines would measure the console, not the gate.
        engine::Console::Instance().SetEnabled(false);
        world.SetBuildList({{"Bench", [] {}}});
        world.LoadSceneNow(0);
        engine::Settings::SetFromFile("ads.sdk_key", std::string(86, 'k'));
        for (const char* key :
             {"ads.interstitial_unit", "ads.rewarded_unit", "ads.banner_unit", "ads.mrec_unit"}) {
            engine::Settings::SetFromFile(key, "0123456789abcdef");
        }
        engine::Settings::SetFromFile("ads.fallback_interstitial_unit",
                                      "ca-app-pub-1234567890123456/1234567890");
        engine::Settings::SetFromFile("ads.app_open_unit", "ca-app-pub-1234567890123456/0987654321");
        engine::Settings::SetFromFile("ads.step_mode", "true");
        network = sdk::InstallAdStandIns(true);
        platform::Services::Install<platform::AttributionSdk>(std::make_shared<NullAttribution>());
        if (engaged) engine::PlayerPrefs::SetInt("done_ads", 1);
        auto* object = engine::GameObject::Create("Services");
        object->AddComponent<RemoteConfigControl>();
        object->AddComponent<AnalyticsManager>();
        ads = object->AddComponent<AdsManager>();
        object->AddComponent<FallbackInterstitialManager>();
        object->AddComponent<AppOpenAdManager>();
        world.RunFrame(1.0f / 60.0f);
    }
    ~AdWorld() {
        network.reset();
        engine::Console::Instance().SetEnabled(true);
    }

    engine::World world;
    std::shared_ptr<sdk::LocalAdNetwork> network;
    AdsManager* ads = nullptr;
};

using Clock = std::chrono::steady_clock;

// Per-call time as a counter and as a share of the budget; a gate over budget fails a budget run.
void Report(benchmark::State& state, Clock::time_point started, bool budgeted = true) {
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const double perCall =
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["per_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (!budgeted) return;
    state.counters["of_budget"] = perCall / kBudgetSeconds;
    // Short calibration runs include cold caches; the budget applies to the measured runs.
    if (state.iterations() >= 1000 && perCall > kBudgetSeconds)
        bench::MissedBudget(state, "a gate call that shows nothing takes more than 1 us");
}

void BM_ContinuationBaseline(benchmark::State& state) {
    int runs = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        std::function<void()> done = [&runs] { ++runs; };
        done();
        benchmark::DoNotOptimize(runs);
    }
    Report(state, started, false);
}
BENCHMARK(BM_ContinuationBaseline);

// Fresh install: no "done_ads" yet. Each call also schedules the app-open reset 0.2 s later; a
// quarter-second frame after every few calls lets those run, as taps and frames do in the app
// (the engine's delayed-call queue is not built for thousands pending at once).
void BM_GateNotEngaged(benchmark::State& state) {
    AdWorld w(false);
    int runs = 0;
    std::int64_t calls = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        w.ads->ShowAdUnit([&runs] { ++runs; }, "next_video");
        if ((++calls & 7) == 0) w.world.RunFrame(0.25f);
    }
    benchmark::DoNotOptimize(runs);
    Report(state, started);
}
BENCHMARK(BM_GateNotEngaged);

// Within the pause after an ad: "miss time".
void BM_GateInPause(benchmark::State& state) {
    AdWorld w(true);
    w.ads->doneAdsInterval = false;
    int runs = 0;
    const auto started = Clock::now();
    for (auto _ : state) w.ads->ShowAdUnit([&runs] { ++runs; }, "next_video");
    benchmark::DoNotOptimize(runs);
    Report(state, started);
}
BENCHMARK(BM_GateInPause);

// Allowed to show, but neither network has an interstitial ready.
void BM_GateNothingReady(benchmark::State& state) {
    AdWorld w(true);
    int runs = 0;
    const auto started = Clock::now();
    for (auto _ : state) w.ads->ShowAdUnit([&runs] { ++runs; }, "next_video");
    benchmark::DoNotOptimize(runs);
    Report(state, started);
}
BENCHMARK(BM_GateNothingReady);

}  // namespace
