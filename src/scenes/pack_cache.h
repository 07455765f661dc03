#pragma once
// The content pack the start-up scene read and checked, kept for the scenes built after it.

#include <filesystem>
#include <memory>

#include "scenes/content/story_pack.h"

// The pack at `root`, read on first use (or when the root changes); throws ContentError.
std::shared_ptr<const StoryPack> PackAt(const std::filesystem::path& root);
// Reads the pack again even when it is cached: the start-up scene checks it on every launch.
std::shared_ptr<const StoryPack> ReloadPackAt(const std::filesystem::path& root);
