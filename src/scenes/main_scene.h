#pragma once
// "Main": the menu with the catalogue list, the two activities, the rating popup, the
// no-connection prompt, the loading overlay and the background music.

#include <filesystem>

void BuildMainScene(const std::filesystem::path& packRoot);
