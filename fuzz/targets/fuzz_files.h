#pragma once
// A scratch folder per fuzzing process, for targets whose input is read from a file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace fuzz {

// The process's scratch folder, made on first use and removed at exit.
const std::filesystem::path& ScratchFolder();
// Writes the bytes to `path`, replacing what was there.
void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
void WriteText(const std::filesystem::path& path, const std::string& text);
// Keeps the console from printing every line a target logs (fuzzing runs millions of inputs),
// and aborts the process on a logged exception: the app catches what its components throw and
// logs it, which for the fuzzer is as much a fault as a crash. Every target calls it first.
void WatchConsole();
// The quiet world the loader targets share, kept for the process's life: loaders log through
// the running world.
engine::World& LoaderWorld();

}  // namespace fuzz
