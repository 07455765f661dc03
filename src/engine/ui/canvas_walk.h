#pragma once
// One pass over the live canvases that both drawing and pointer routing read: it fits the root
// canvases to the screen, runs the grid layouts, and lists every graphic in drawing order with
// the alpha and raycast blocking of its canvas groups and the clip of its scroll views.

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace engine {

struct CanvasItem {
    Graphic* graphic;
    Canvas* canvas;
    float alpha;
    bool blocksRaycasts;
    std::optional<Rect> clip;  // screen pixels
};

// Root canvases: world-space first, then by sortingOrder, ties in hierarchy order.
std::vector<Canvas*> RootCanvasesInDrawOrder();

std::vector<CanvasItem> CollectCanvasItems();

}  // namespace engine
