#pragma once
// The colouring book's catalogue object, shared by the scenes that need it ("Album", "Game"):
// a ShapesManager listing one shape template per picture of the pack, in book order. The first
// copy survives scene loads; a later one removes itself.

#include <filesystem>

void AddShapeCatalogue(const std::filesystem::path& packRoot);
