#pragma once
// The fuzz targets: each takes one input of outside data and feeds it to the code that reads that
// kind of input. A target returns normally for any input; a crash, a sanitizer report, an
// uncaught exception or a hang is the fault. The same functions drive libFuzzer (the clang fuzz
// build) and the corpus replay in the normal build.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// A pack file: the first byte picks which one (pack.json, catalogue.json, sounds.json,
// notifications.json, pools.json), the rest is its text; the whole pack is then loaded.
void ContentPack(const std::uint8_t* data, std::size_t size);
// A colouring book file: the first byte picks (modulo 4) the index, a picture's file, its outline
// or a part's mask (PNG bytes), the rest is its content; the whole book is then loaded.
void ColouringPack(const std::uint8_t* data, std::size_t size);
// A settings file, read as the user's and as a pack's.
void SettingsFile(const std::uint8_t* data, std::size_t size);
// A driver script, parsed and, when it parses, run on a host that only counts.
void Script(const std::uint8_t* data, std::size_t size);
// The remote configuration server's file, fetched, activated and applied by the app.
void RemoteValues(const std::uint8_t* data, std::size_t size);
// A kept picture's file, read, drawn into a shape, undone and redone, and written again.
void PictureFile(const std::uint8_t* data, std::size_t size);

// A picture file's bytes, straight into the picture loader (header, limits, decoding).
void PictureLoader(const std::uint8_t* data, std::size_t size);

using Target = void (*)(const std::uint8_t*, std::size_t);

// The target of that name (the corpus folder's name), or null.
Target TargetNamed(std::string_view name);

}  // namespace fuzz
