#pragma once
// The drawing screen "Game".

#include <filesystem>

void BuildGameScene(const std::filesystem::path& packRoot);

// The pictures of the pattern brush and the stamps by tool and content, so a drawing kept from
// an earlier run finds them before the drawing screen is first opened.
void RegisterDrawingPictures();
