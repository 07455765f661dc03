#pragma once
// The scenes of the build, by index: 0 is the start-up scene, 1 "Main", then "Story", "Album"
// and "Game".

#include <filesystem>
#include <vector>

#include "platform/engine/scene.h"

// Scenes that read the content pack at `packRoot`; with an empty root, at the running app's
// content path.
std::vector<engine::BuildListEntry> BuildList(std::filesystem::path packRoot = {});
