#pragma once
// The whole colouring book in the pack: the drawn pictures, then every line-art PNG a person put
// in the drop folder (file name = picture name), then the blank page, each segmented into its
// page, and the book's index colouring.json in that order.

#include <filesystem>
#include <vector>

#include "tools/lineart/letter_pictures.h"
#include "tools/lineart/segmentation.h"

namespace lineart {

struct BookOptions {
    int pictureSize = 768;  // pixels a side of the drawn pictures and of the blank page
    SegmentOptions segment;
};

// Throws std::runtime_error naming the file at fault (a dropped picture without regions, with a
// name that is not a plain word, or with a name another page has).
void BuildBook(const std::filesystem::path& packDir, const std::vector<DrawnPicture>& drawn,
               const std::filesystem::path& dropFolder, const BookOptions& options = {});

}  // namespace lineart
