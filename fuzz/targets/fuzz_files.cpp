/*
 * Gives the fuzz targets their common ground: a folder for input files, plain writers, a console
 * that turns logged exceptions into aborts, and one long-lived world. The folder and the world are
 * function statics, made by the first call and shared by later ones.
 */
#include "fuzz_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/world.h"
#include "platform/console.h"

namespace fuzz {

namespace {
void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
}
}  // namespace

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        // The process id keeps fuzzers running side by side out of each other's files.
        auto path = std::filesystem::temp_directory_path() / ("lexibo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit(RemoveScratch);
        return path;
    }();
    return folder;
}

void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void WatchConsole() {
    auto& console = engine::Console::Instance();
    console.SetEnabled(true);
    console.SetEcho(false);
    console.SetCapture(false);
    console.SetListener([](const engine::LogEntry& entry) {
        // Ordinary errors are let through, because a loader may well log one when it rejects bad
        // input.
        if (entry.type != engine::LogType::Exception) return;
        std::fprintf(stderr, "fuzz: the app logged an exception: %s\n", entry.message.c_str());
        std::abort();
    });
}

engine::World& LoaderWorld() {
    // The world is never deleted, so no destructor of it runs during exit.
    static engine::World* world = [] { return new engine::World(); }();
    return *world;
}

}  // namespace fuzz
