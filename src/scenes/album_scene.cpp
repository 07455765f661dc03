#include "scenes/album_scene.h"

// Placeholder while the scene is being authored; replaced by its owner.
void BuildAlbumScene(const std::filesystem::path& /*packRoot*/) {}
