/*
 * Pairs scene names with functions that build the scenes. `Reading` wraps a builder that needs a
 * pack root into a callable without arguments, holding its own copy of the path.
 */
#include "scenes/build_list.h"

#include "platform/engine/application.h"
#include "scenes/album_scene.h"
#include "scenes/game_scene.h"
#include "scenes/main_scene.h"
#include "scenes/startup_scene.h"
#include "scenes/story_scene.h"

namespace {
using Builder = void (*)(const std::filesystem::path&);

engine::SceneBuilder Reading(Builder build, std::filesystem::path packRoot) {
    return [build, packRoot] {
        // With an empty root the content path is asked for when the scene is built, not when the
        // list is made.
        build(packRoot.empty() ? std::filesystem::path(engine::Application::contentPath()) : packRoot);
    };
}
}  // namespace

std::vector<engine::BuildListEntry> BuildList(std::filesystem::path packRoot) {
    return {{"Startup", Reading(BuildStartupScene, packRoot)},
            {"Main", Reading(BuildMainScene, packRoot)},
            {"Story", Reading(BuildStoryScene, packRoot)},
            {"Album", Reading(BuildAlbumScene, packRoot)},
            {"Game", Reading(BuildGameScene, packRoot)}};
}
