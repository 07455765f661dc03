/*
 * Copies the rect's layout, switches the canvas to world space and writes the layout back. An
 * object lacking a rect or a canvas is left as it is.
 */
#include "drawing/world_space_render.h"

#include "platform/ui/canvas.h"

namespace Quillon::Pictura::Logic {

void WorldSpaceRender::Start() {
    auto* rect = transform()->asRect();
    auto* canvas = GetComponent<engine::Canvas>();
    if (!rect || !canvas) return;
    // All values must be read before the mode changes, so that what is restored is the old layout.
    const engine::Vector3 anchoredPosition = rect->anchoredPosition3D();
    const engine::Vector2 sizeDelta = rect->sizeDelta;
    const engine::Vector2 anchorMax = rect->anchorMax;
    const engine::Vector2 anchorMin = rect->anchorMin;
    const engine::Vector2 pivot = rect->pivot;
    const engine::Vector3 localScale = rect->localScale();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    rect->SetAnchoredPosition3D(anchoredPosition);
    rect->sizeDelta = sizeDelta;
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->SetLocalScale(localScale);
}

}  // namespace Quillon::Pictura::Logic
