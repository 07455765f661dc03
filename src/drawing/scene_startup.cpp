#include "drawing/scene_startup.h"

namespace Quillon::Pictura::Logic {

void SceneStartup::ShowAd() {
    auto* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return;
    // Both screens are recognised; neither asks for an ad from here.
    if (scene->name() == "Album") return;
    if (scene->name() == "Game") return;
}

}  // namespace Quillon::Pictura::Logic
