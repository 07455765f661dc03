#pragma once
// The UI's place in the render pipeline: the canvases draw over what the cameras drew.

#include "platform/render/draw_target.h"

namespace engine {

class World;

// Draws every live canvas into the target: world-space canvases first, then screen-space ones by
// sortingOrder, each in hierarchy order, with canvas group alpha, shadows and scroll clipping.
void DrawCanvases(DrawTarget& target);

// Registers DrawCanvases as an overlay pass of the world's pipeline; made by the first canvas.
class UiDrawPass {
public:
    static constexpr int kOverlayOrder = 100;
    explicit UiDrawPass(World& world);
};

}  // namespace engine
