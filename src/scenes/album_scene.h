#pragma once
// The colouring book's album "Album".

#include <filesystem>

void BuildAlbumScene(const std::filesystem::path& packRoot);
