#pragma once
// The one picture loader of the app and the tools. A picture file is outside input, and its
// header alone decides how much memory decoding takes: a PNG of a few dozen bytes may claim
// 60000x60000 pixels. So the header is read first and a picture beyond the limits is refused
// before anything is allocated for it; the decoded picture must then have the size its header
// gave. PNG and JPEG only: a format whose header is not read here is not decoded either.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "desktop/media/story_clip_writer.h"
#include "platform/render/texture.h"

namespace desktop {

// How large a picture may be: at most `maxSide` pixels across and down, and at most `maxPixels`
// in all (a pack's remaining budget, see PackLimits).
struct PictureLimits {
    int maxSide = engine::Texture::kMaxSide;
    std::uint64_t maxPixels = engine::Texture::kMaxPixels;
};

// A picture file bigger than this is not read into memory at all.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 96 * 1024 * 1024;

struct PictureHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0;
    int height = 0;
};

// The error of a picture that cannot be loaded; what() names the file and, once the header is
// read, its size.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The format and size the file's header gives; throws PictureError naming `name` when the bytes
// are no PNG or JPEG header.
PictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes, const std::string& name);

// Throws PictureError naming `name` and the size when `header` is beyond `limits`.
void CheckPictureLimits(const PictureHeader& header, const PictureLimits& limits, const std::string& name);

// Decodes the bytes as the header says, as RGBA rows from the top; throws PictureError when they
// do not decode, or decode to another size than the header gave.
Picture DecodePicture(std::span<const std::uint8_t> bytes, const PictureHeader& header,
                      const std::string& name);

// Header, limits, then decoding, for bytes already in memory and for a file.
Picture LoadPicture(std::span<const std::uint8_t> bytes, const std::string& name,
                    const PictureLimits& limits = {});
Picture LoadPictureFile(const std::filesystem::path& path, const PictureLimits& limits = {});

}  // namespace desktop
