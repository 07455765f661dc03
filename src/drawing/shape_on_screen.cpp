#include "drawing/shape_on_screen.h"

#include <cstddef>

#include "drawing/area.h"
#include "drawing/drawing_contents.h"
#include "drawing/shapes_manager.h"

namespace Quillon::Pictura::Logic {

DrawingContents* ContentsOfShapeOnScreen() {
    if (!ShapesManager::instance) return nullptr;
    const int index = ShapesManager::instance->lastSelectedShape;
    if (index < 0 || index >= static_cast<int>(Area::shapesDrawingContents.size())) return nullptr;
    return Area::shapesDrawingContents[static_cast<std::size_t>(index)];
}

int NextObjectSortingOrder(DrawingContents& contents) {
    contents.currentSortingOrder += 1;
    if (contents.lastPartSortingOrder >= contents.currentSortingOrder) {
        contents.currentSortingOrder = contents.lastPartSortingOrder + 1;
    }
    return contents.currentSortingOrder;
}

}  // namespace Quillon::Pictura::Logic
