#pragma once
// Line-art pictures on disk, read by the app's own picture loader with the app's limits, so a
// picture the tool accepts is one the app loads.

#include <cstdint>
#include <filesystem>

#include "desktop/media/story_clip_writer.h"
#include "platform/render/texture.h"

namespace lineart {

// The PNG (or JPEG) at `path` as RGBA rows from the top; throws std::runtime_error naming the file
// (and its size, when that is beyond 4096 a side or `maxPixels` in all) when it cannot be read.
desktop::Picture LoadPicture(const std::filesystem::path& path,
                             std::uint64_t maxPixels = engine::Texture::kMaxPixels);

// The pixels a written PNG holds, from its header.
std::uint64_t PixelsOf(const std::filesystem::path& path);

}  // namespace lineart
