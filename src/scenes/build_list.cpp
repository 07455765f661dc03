#include "scenes/build_list.h"

#include "scenes/startup_scene.h"

std::vector<engine::BuildListEntry> BuildList() { return {{"Startup", BuildStartupScene}}; }
