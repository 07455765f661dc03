#pragma once
// The colouring book's pictures as the pack holds them: for each picture its line art (the
// outline) and its enclosed regions (the parts), each region a white mask picture cut to its
// bounding box. The pack's tool makes them from line-art PNGs; see the README.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/sprite.h"

struct ColouringPart {
    std::string name;                      // unique within its picture
    std::shared_ptr<engine::Sprite> mask;  // opaque white inside the region, transparent outside
    engine::Vector2 offset;                // mask centre minus outline centre, in outline pixels (y up)
    int sortingOrder = 0;                  // authored order of the part among its picture's parts
};

struct ColouringPicture {
    std::string name;                         // "FreeArea" is the blank page for free drawing
    std::shared_ptr<engine::Sprite> outline;  // the line art, transparent between its lines
    std::vector<ColouringPart> parts;
};

struct ColouringPack {
    std::vector<ColouringPicture> pictures;  // in book order
};

// The pack's index of pictures, beside pack.json.
inline constexpr const char* kColouringIndex = "colouring.json";

// Reads and checks every picture of the book; throws ContentError naming the file and the field.
// The pictures come back released (see Texture::Release): they decode again when first read.
std::shared_ptr<const ColouringPack> LoadColouringPack(const std::filesystem::path& packRoot);
