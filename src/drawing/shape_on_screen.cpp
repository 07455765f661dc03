/*
 * Resolves the selected shape's index into its drawing contents or its paper part, and hands out
 * sorting orders for new objects. The same index runs through both the catalogue and the contents
 * list, so each lookup checks it against its own list.
 */
#include "drawing/shape_on_screen.h"

#include <cstddef>

#include "drawing/area.h"
#include "drawing/drawing_contents.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_manager.h"

namespace Quillon::Pictura::Logic {

DrawingContents* ContentsOfShapeOnScreen() {
    if (!ShapesManager::instance) return nullptr;
    const int index = ShapesManager::instance->lastSelectedShape;
    if (index < 0 || index >= static_cast<int>(Area::shapesDrawingContents.size())) return nullptr;
    return Area::shapesDrawingContents[static_cast<std::size_t>(index)];
}

ShapePart* PaperOfShapeOnScreen() {
    auto* catalogue = ShapesManager::instance.get();
    if (!catalogue) return nullptr;
    const int index = catalogue->lastSelectedShape;
    if (index < 0 || index >= static_cast<int>(catalogue->shapes.size())) return nullptr;
    const auto& shape = catalogue->shapes[static_cast<std::size_t>(index)];
    engine::Transform* parts =
        shape && shape->gameTemplate ? shape->gameTemplate->transform()->Find("Parts") : nullptr;
    if (!parts) return nullptr;
    for (int i = 0; i < parts->childCount(); ++i) {
        // The first child marked as background wins, in child order.
        auto* part = parts->GetChild(i)->GetComponent<ShapePart>();
        if (part && part->background) return part;
    }
    return nullptr;
}

int NextObjectSortingOrder(DrawingContents& contents) {
    contents.currentSortingOrder += 1;
    // A fill may have raised a part above the last stroke: with strokes at 4 and a part at 9, the
    // next order is 10, not 5.
    if (contents.lastPartSortingOrder >= contents.currentSortingOrder) {
        contents.currentSortingOrder = contents.lastPartSortingOrder + 1;
    }
    return contents.currentSortingOrder;
}

}  // namespace Quillon::Pictura::Logic
