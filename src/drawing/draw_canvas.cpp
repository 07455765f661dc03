/*
 * Keeps the first canvas across scene loads; a later copy gives that canvas the current main
 * camera if it has none, then destroys its own object.
 */
#include "drawing/draw_canvas.h"

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace Quillon::Pictura::Logic {

void DrawCanvas::Awake() {
    if (!instance) {
        instance = this;
        engine::Object::DontDestroyOnLoad(gameObject());
        return;
    }
    auto* canvas = instance->GetComponent<engine::Canvas>();
    if (canvas && !canvas->worldCamera) canvas->worldCamera = engine::Camera::main();
    engine::Object::Destroy(gameObject());
}

namespace {
const engine::StaticReset drawCanvasStatics = engine::ResetToInitial(DrawCanvas::instance);
}  // namespace

}  // namespace Quillon::Pictura::Logic
