#pragma once
// Line-art pictures on disk.

#include <filesystem>

#include "desktop/media/story_clip_writer.h"

namespace lineart {

// The PNG (or any picture SDL_image reads) at `path` as RGBA rows from the top; throws
// std::runtime_error naming the file when it cannot be read.
desktop::Picture LoadPicture(const std::filesystem::path& path);

}  // namespace lineart
