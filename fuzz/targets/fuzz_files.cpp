#include "fuzz_files.h"

#include <unistd.h>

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

void QuietConsole() {
    auto& console = engine::Console::Instance();
    console.SetEcho(false);
    console.SetCapture(false);
}

engine::World& LoaderWorld() {
    static engine::World* world = [] {
        QuietConsole();
        return new engine::World();
    }();
    return *world;
}

}  // namespace fuzz
