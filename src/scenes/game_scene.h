#pragma once
// The drawing screen "Game".

#include <filesystem>

void BuildGameScene(const std::filesystem::path& packRoot);
