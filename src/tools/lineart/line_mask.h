#pragma once
// Which pixels of a line-art picture are line: dark ones, as the picture looks over white paper
// (so a transparent background counts as paper, like a white one).

#include <cstdint>
#include <vector>

#include "desktop/media/story_clip_writer.h"

namespace lineart {

// How dark a pixel looks over white, 0 (paper) to 255 (black ink).
std::uint8_t Darkness(const std::uint8_t* rgba);

// 1 where the pixel is at least half dark, row by row from the top.
std::vector<std::uint8_t> LineMask(const desktop::Picture& art);

// The lines alone: black ink whose opacity is each pixel's darkness, clear paper between them.
desktop::Picture OutlineOf(const desktop::Picture& art);

}  // namespace lineart
