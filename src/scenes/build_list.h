#pragma once
// The scenes of the build, by index: 0 is the start-up scene.

#include <vector>

#include "platform/engine/scene.h"

std::vector<engine::BuildListEntry> BuildList();
