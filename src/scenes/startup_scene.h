#pragma once
// The start-up scene: the run-long services and the start-up picture with its progress bar,
// shown while the main menu loads. It reads and checks the whole content pack first and throws
// ContentError when the pack is unusable, so the app refuses to start.

#include <filesystem>

void BuildStartupScene(const std::filesystem::path& packRoot);
