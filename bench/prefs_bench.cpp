// The preference store on a real file: what a save at pause costs.
// Budget: 1,000 SetInt writes then one Save in at most 10 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "bench_budget.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "platform/console.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
public:
    BenchDir() {
        std::random_device random;
        path_ = fs::temp_directory_path() /
                ("lexibo-prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    fs::path File() const { return path_ / "prefs.db"; }

private:
    fs::path path_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("level." + std::to_string(i) + ".best_score");
    return keys;
}

// Captures the console so that a failing save, which only logs, fails the benchmark instead.
bool SaveFailed() {
    for (const auto& entry : engine::Console::Instance().Captured()) {
        if (entry.type == engine::LogType::Error) return true;
    }
    return false;
}

void QuietConsole() {
    auto& console = engine::Console::Instance();
    console.SetCapture(true);
    console.SetEcho(false);
    console.ClearCaptured();
}

// 1,000 keys that already exist get new values, then one Save: the usual save at pause.
void BM_PrefsSetInt1000ThenSave(benchmark::State& state) {
    QuietConsole();
    BenchDir dir;
    engine::SqlitePreferenceStore store(dir.File());
    const std::vector<std::string> keys = Keys(1000);
    for (const auto& key : keys) store.SetInt(key, -1);
    store.Save();

    int round = 0;
    const bench::Budget budget(10e-3, "1,000 writes and a save take more than 10 ms");
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 1000; ++i) store.SetInt(keys[static_cast<std::size_t>(i)], round * 1000 + i);
        store.Save();
    }
    budget.Judge(state);
    if (SaveFailed()) state.SkipWithError("a save failed");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrefsSetInt1000ThenSave)->Unit(benchmark::kMillisecond);

// 1,000 new keys into a fresh file, then one Save: the first save of a new install.
void BM_PrefsSetInt1000NewKeysThenSave(benchmark::State& state) {
    QuietConsole();
    BenchDir dir;
    const std::vector<std::string> keys = Keys(1000);
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove(dir.File(), ec);
        auto store = std::make_unique<engine::SqlitePreferenceStore>(dir.File());
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) store->SetInt(keys[static_cast<std::size_t>(i)], i);
        store->Save();
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    if (SaveFailed()) state.SkipWithError("a save failed");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PrefsSetInt1000NewKeysThenSave)->Unit(benchmark::kMillisecond);

// Save with nothing changed since the last one: no transaction, no write.
void BM_PrefsSaveNothingChanged(benchmark::State& state) {
    QuietConsole();
    BenchDir dir;
    engine::SqlitePreferenceStore store(dir.File());
    const std::vector<std::string> keys = Keys(1000);
    for (const auto& key : keys) store.SetInt(key, 7);
    store.Save();
    for (auto _ : state) {
        store.Save();
    }
    if (SaveFailed()) state.SkipWithError("a save failed");
}
BENCHMARK(BM_PrefsSaveNothingChanged)->Unit(benchmark::kNanosecond);

}  // namespace
