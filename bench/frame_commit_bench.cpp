// The binary commits the preferences at the end of every frame: what that costs in a frame that
// changed one value (one transaction, one WAL sync) and in one that changed none (nothing).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/sqlite_preference_store.h"
#include "platform/console.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const char* name) {
    const fs::path folder =
        fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void BM_FrameCommitOneChange(benchmark::State& state) {
    engine::Console::Instance().SetEcho(false);
    const fs::path folder = FreshFolder("lexibo-frame-commit");
    {
        engine::SqlitePreferenceStore store(folder / "prefs.db");
        int frame = 0;
        for (auto _ : state) {
            store.SetInt("RateUs.count", ++frame);
            store.Save();
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_FrameCommitOneChange)->Unit(benchmark::kMicrosecond);

void BM_FrameCommitNothingChanged(benchmark::State& state) {
    engine::Console::Instance().SetEcho(false);
    const fs::path folder = FreshFolder("lexibo-frame-commit-idle");
    {
        engine::SqlitePreferenceStore store(folder / "prefs.db");
        store.SetInt("RateUs.count", 1);
        store.Save();
        for (auto _ : state) store.Save();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_FrameCommitNothingChanged)->Unit(benchmark::kNanosecond);

}  // namespace
