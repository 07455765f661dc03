#include "drawing/shapes_manager.h"

namespace Quillon::Pictura::Logic {

void ShapesManager::Awake() {
    if (instance && instance != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    lastSelectedShape = 0;
}

}  // namespace Quillon::Pictura::Logic
