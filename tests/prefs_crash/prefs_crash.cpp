// Preferences survive a crash: a child process sets and saves preferences in a loop and is
// killed with SIGKILL at a random moment, again and again. After every kill the store must open
// as it is (never moved aside as corrupt) and hold every save the child finished before it died,
// each save whole (the two keys of one save always agree).
//
// Three kills in four wait for the child's first finished save and then strike at a random
// moment of its saving, up to 50 ms later; the fourth strikes at any moment, opening included. A
// child that finishes fewer than two saves for every waiting kill fails the run: a store too slow
// to save would otherwise pass by being killed while it waits rather than while it writes.
//
// Usage: prefs_crash [KILLS] [SEED]; the last line is the tally. CTest runs 100 kills.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/prefs/sqlite_preference_store.h"
#include "platform/console.h"

namespace fs = std::filesystem;

namespace {

struct Tally {
    int kills = 0;
    long acknowledged = 0;    // saves the child reported finished, over all kills
    int beforeFirstSave = 0;  // kills that came before the child's first save finished
    int afterUnreported = 0;  // the child died in a save (or before reporting it) and the save was kept
    int lost = 0;             // a reported save was missing afterwards
    int torn = 0;             // the keys of one save disagreed
    int movedAside = 0;       // the store judged the file corrupt
    int unopenable = 0;       // the store could not open the file at all
    int stalled = 0;          // a waiting kill saw no save finish in time
};

// A waiting kill gives the child this long to finish its first save.
constexpr int kFirstSaveTimeoutMs = 20000;

// Whether a kill waits for the first save (three in four).
bool WaitsForASave(int kill) { return kill % 4 != 3; }

std::string Echo(int counter) { return "save-" + std::to_string(counter) + std::string(counter % 300, '.'); }

[[noreturn]] void SaveForEver(const fs::path& file, int reportTo) {
    engine::SqlitePreferenceStore store(file);
    int counter = store.GetInt("counter");
    for (;;) {
        ++counter;
        store.SetInt("counter", counter);
        store.SetString("echo", Echo(counter));
        store.Save();
        if (::write(reportTo, &counter, sizeof counter) != sizeof counter) std::_Exit(3);
    }
}

int LastReported(int from, int fallback) {
    int value = fallback;
    int read = 0;
    while (::read(from, &read, sizeof read) == sizeof read) value = read;
    return value;
}

bool AnythingMovedAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

// One kill; false when the store broke its promise.
bool KillOnce(const fs::path& dir, std::mt19937& random, int& committed, Tally& tally) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        SaveForEver(dir / "prefs.db", pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    int first = committed;
    if (WaitsForASave(tally.kills)) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (::poll(&ready, 1, kFirstSaveTimeoutMs) != 1 ||
            ::read(pipeEnds[0], &first, sizeof first) != sizeof first)
            ++tally.stalled;
    }
    std::uniform_int_distribution<int> delay(0, 50000);
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const int reported = LastReported(pipeEnds[0], first);
    ::close(pipeEnds[0]);
    ++tally.kills;
    tally.acknowledged += reported - committed;
    if (reported == committed) ++tally.beforeFirstSave;

    engine::SqlitePreferenceStore store(dir / "prefs.db");
    if (AnythingMovedAside(dir)) ++tally.movedAside;
    if (!store.Database()) ++tally.unopenable;
    const int stored = store.GetInt("counter");
    if (stored < reported) ++tally.lost;
    if (stored == reported + 1) ++tally.afterUnreported;
    if (stored > 0 && store.GetString("echo") != Echo(stored)) ++tally.torn;
    const bool kept = stored >= reported && stored <= reported + 1 && tally.movedAside == 0 &&
                      tally.unopenable == 0 && tally.torn == 0 && tally.stalled == 0;
    committed = stored;
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 100;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    const fs::path dir = fs::temp_directory_path() / ("lexibo-prefs-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Console::Instance().SetListener([](const engine::LogEntry& entry) {
        if (entry.type != engine::LogType::Log) std::fprintf(stderr, "%s\n", entry.message.c_str());
    });

    std::mt19937 random(seed);
    Tally tally;
    int committed = 0;
    bool ok = true;
    for (int i = 0; i < kills && ok; ++i) ok = KillOnce(dir, random, committed, tally);
    fs::remove_all(dir);
    // The floor: the save each waiting kill waited for, and at least one more on average, so
    // that kills strike while saves are written.
    int waiting = 0;
    for (int i = 0; i < tally.kills; ++i) waiting += WaitsForASave(i) ? 1 : 0;
    const int floor = 2 * waiting;
    const bool enoughSaves = tally.acknowledged >= floor;
    ok = ok && enoughSaves;
    std::printf(
        "prefs crash: %d kills, %ld saves reported (floor %d), %d kills before a save finished, %d kills in "
        "a save that was kept, %d lost, %d torn, %d moved aside as corrupt, %d unopenable, %d stalled: %s\n",
        tally.kills, tally.acknowledged, floor, tally.beforeFirstSave, tally.afterUnreported, tally.lost,
        tally.torn, tally.movedAside, tally.unopenable, tally.stalled, ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
