#include "scenes/game_scene.h"

// Placeholder while the scene is being authored; replaced by its owner.
void BuildGameScene(const std::filesystem::path& /*packRoot*/) {}
