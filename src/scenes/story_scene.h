#pragma once
// "Story": the player with its picture and title, the arrows, the end-of-clip panel, the level
// list with its rows, the scene's screen manager and the interval timer.

#include <filesystem>

void BuildStoryScene(const std::filesystem::path& packRoot);
