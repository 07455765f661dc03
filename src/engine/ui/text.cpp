/*
 * Passes its string and style to the painter; empty text or no rect transform draws nothing.
 */
#include "platform/ui/text.h"

#include "platform/engine/transform.h"

namespace engine {

void Text::Paint(UiPainter& painter) const {
    const RectTransform* rect = rectTransform();
    if (!rect || text.empty()) return;
    painter.DrawText(font.get(), fontSize, text, rect->rect(), alignment, paintColor());
}

}  // namespace engine
