/*
 * Turns PNG or JPEG bytes into tightly packed RGBA rows. LoadPicture reads the size straight from
 * the header bytes, holds it against the limits and only then lets SDL_image decode;
 * LoadPictureFile first bounds the size of the file itself. DecodePicture does not look at the
 * limits, so whoever calls it directly must have run CheckPictureLimits on the same header.
 * Refusals are thrown as PictureError.
 */
#include "desktop/picture/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <fstream>
#include <memory>

namespace desktop {

namespace {

std::string SizeText(const PictureHeader& header) {
    return std::to_string(header.width) + "x" + std::to_string(header.height);
}

// The caller makes sure that four bytes are there. Each byte is widened to unsigned before its
// shift, since a byte of 0x80 or more shifted by 24 would not fit an int. Bytes 00 00 01 00 give
// 256.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}
int BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] << 8 | bytes[at + 1];
}

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The signature, then the IHDR chunk, which PNG puts first: length 13, "IHDR", width, height.
bool ReadPngHeader(std::span<const std::uint8_t> bytes, PictureHeader& header) {
    // 24 bytes reach to the end of the height: signature 0 to 7, chunk length at 8, type at 12,
    // width at 16, height at 20. The size is tested first, so the reads below stay inside.
    if (bytes.size() < 24 || !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return false;
    if (BigEndian32(bytes, 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    // PNG's own bound is 2^31 - 1; anything above is no PNG.
    if (width > 0x7fffffffu || height > 0x7fffffffu) return false;
    header = {PictureHeader::Format::Png, static_cast<int>(width), static_cast<int>(height)};
    return true;
}

// Walks the segments after SOI up to the first start-of-frame, whose fields give the size.
bool ReadJpegHeader(std::span<const std::uint8_t> bytes, PictureHeader& header) {
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return false;
    std::size_t at = 2;
    // Each round needs four bytes: 0xff, the marker and a two-byte length.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) return false;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte
            // Moves by one byte only, because the second 0xff may itself begin the marker, as in
            // ff ff c0.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return false;  // image data or end before any frame
        const int length = BigEndian16(bytes, at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return false;
        // The range c0 to cf holds the start-of-frame markers except for three: c4 defines Huffman
        // tables, c8 is reserved and cc sets arithmetic coding conditions.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // After the marker come the length (at + 2), the precision (at + 4), the height (at +
            // 5) and the width (at + 7), so nine bytes must be present. Height stands before
            // width, which is why the reads below look swapped.
            if (length < 7 || at + 9 > bytes.size()) return false;
            header = {PictureHeader::Format::Jpeg, BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
            return true;
        }
        // Two marker bytes plus the length: a segment at 2 with length 16 leads to the next at 20.
        // A length that runs past the data ends the loop, and the picture is refused.
        at += 2 + static_cast<std::size_t>(length);
    }
    return false;
}

// Lets a surface be freed on every way out of DecodePicture, the throws included.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

PictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes, const std::string& name) {
    PictureHeader header;
    if (ReadPngHeader(bytes, header) || ReadJpegHeader(bytes, header)) return header;
    throw PictureError(name + ": not a PNG or JPEG picture (its header cannot be read)");
}

void CheckPictureLimits(const PictureHeader& header, const PictureLimits& limits, const std::string& name) {
    const std::string size = name + ": the picture is " + SizeText(header) + " pixels, ";
    if (header.width < 1 || header.height < 1) throw PictureError(size + "which is empty");
    if (header.width > limits.maxSide || header.height > limits.maxSide)
        throw PictureError(size + "more than " + std::to_string(limits.maxSide) + " pixels a side");
    // Multiplied in 64 bits, as 65535 by 65535 is already beyond an int. Both sides are known to
    // be positive here.
    const auto pixels = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
    if (pixels > limits.maxPixels) {
        throw PictureError(size + "more than the " + std::to_string(limits.maxPixels) +
                           " pixels left of the budget for pictures");
    }
}

Picture DecodePicture(std::span<const std::uint8_t> bytes, const PictureHeader& header,
                      const std::string& name) {
    // The stream reads the caller's bytes in place, so they must stay alive until it is closed.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) throw PictureError(name + ": cannot be read (" + SDL_GetError() + ")");
    // The format's own decoder: IMG_LoadTyped_RW would still guess from the content (bytes with
    // "<svg" in them go to the SVG rasteriser, whose size no header here has checked).
    Surface loaded(header.format == PictureHeader::Format::Png ? IMG_LoadPNG_RW(stream)
                                                               : IMG_LoadJPG_RW(stream));
    // These loaders leave the stream open, so it is closed here, before any throw below. The
    // surface has pixels of its own and does not need it.
    SDL_RWclose(stream);
    if (!loaded) throw PictureError(name + ": cannot be decoded as a picture (" + IMG_GetError() + ")");
    // The limits were checked against the header's size, so a picture of another size has not been
    // checked at all.
    if (loaded->w != header.width || loaded->h != header.height) {
        throw PictureError(name + ": decoded as " + std::to_string(loaded->w) + "x" +
                           std::to_string(loaded->h) + " pixels where its header says " + SizeText(header));
    }
    // Whatever layout the decoder chose, palette or 24-bit say, becomes four bytes a pixel in the
    // order R, G, B, A, on machines of either byte order.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw PictureError(name + ": cannot be converted (" + SDL_GetError() + ")");
    Picture picture{rgba->w, rgba->h, {}};
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    picture.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba.get());
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may include padding: row y starts at y * pitch
    // in the surface but at y * rowBytes in the picture.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return picture;
}

Picture LoadPicture(std::span<const std::uint8_t> bytes, const std::string& name,
                    const PictureLimits& limits) {
    const PictureHeader header = ReadPictureHeader(bytes, name);
    CheckPictureLimits(header, limits, name);
    return DecodePicture(bytes, header, name);
}

Picture LoadPictureFile(const std::filesystem::path& path, const PictureLimits& limits) {
    const std::string name = path.string();
    // With an error code the filesystem calls report failure instead of throwing their own
    // exception type, so callers see a PictureError.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw PictureError(name + ": no such picture file");
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxPictureFileBytes) {
        throw PictureError(name + ": the file is larger than " + std::to_string(kMaxPictureFileBytes) +
                           " bytes, more than any picture within the limits needs");
    }
    // Safe to size from the file only after the check above, which bounds this allocation.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read also sets the fail state, so a file that shrank since it was measured is
    // refused. An empty file passes here and fails at its header.
    if (!in) throw PictureError(name + ": cannot be read");
    return LoadPicture(bytes, name, limits);
}

}  // namespace desktop
