/*
 * Reads pictures through the app's loader, and counts a file's pixels from its first bytes without
 * decoding it.
 */
#include "tools/lineart/png_file.h"

#include <fstream>
#include <iterator>

#include "desktop/picture/picture_file.h"

namespace lineart {

desktop::Picture LoadPicture(const std::filesystem::path& path, std::uint64_t maxPixels) {
    return desktop::LoadPictureFile(path, {engine::Texture::kMaxSide, maxPixels});
}

std::uint64_t PixelsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> head(64);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A file shorter than 64 bytes fills only part of the buffer, so it shrinks to the bytes
    // really read.
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto header = desktop::ReadPictureHeader(head, path.string());
    return static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
}

}  // namespace lineart
