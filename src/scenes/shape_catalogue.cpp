#include "scenes/shape_catalogue.h"

// Placeholder while the catalogue is being authored; replaced by its owner.
void AddShapeCatalogue(const std::filesystem::path& /*packRoot*/) {}
