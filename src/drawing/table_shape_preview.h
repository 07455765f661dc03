#pragma once
// A thumbnail's picture as the child left it: the shape's parts with their fills and the
// strokes and stamps of its drawing contents, drawn by their own renderers into the thumbnail's
// rect, below the outline copy. The live shape and its contents stay hidden and in place; the
// preview only reads them.

#include "platform/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

class TableShapePreview : public engine::Graphic {
public:
    TableShapePreview() { raycastTarget = false; }

    // The shape (its template before the drawing screen's first visit, the live copy after).
    engine::Ref<engine::GameObject> shape;
    // The shape's drawing contents; none before the first visit.
    engine::Ref<engine::GameObject> drawing;
    // The thumbnail's copy of the outline, drawn over the preview; the preview keeps to its area.
    engine::Ref<engine::Image> outline;

    void Paint(engine::UiPainter& painter) const override;
};

}  // namespace Quillon::Pictura::Logic
