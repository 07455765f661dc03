#pragma once
// One page of the colouring book as the pack holds it, under colouring/NAME/: the outline
// (outline.png, the lines on clear paper), one white mask per region (part-01.png, ...) and
// picture.json, which names them and places each mask on the outline by its top-left corner.

#include <filesystem>
#include <string>

#include "desktop/media/story_clip_writer.h"
#include "tools/lineart/segmentation.h"

namespace lineart {

// Writes `art` as the page `name` into the pack and returns the pack path of its picture.json.
// Throws std::runtime_error naming `source` (where the art came from) when it encloses no region.
std::string WritePage(const std::filesystem::path& packDir, const std::string& name,
                      const desktop::Picture& art, const std::string& source,
                      const SegmentOptions& options = {});

// The blank page "FreeArea": a clear outline of `size` pixels a side and no parts.
std::string WriteBlankPage(const std::filesystem::path& packDir, int size);

}  // namespace lineart
