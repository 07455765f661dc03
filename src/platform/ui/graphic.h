#pragma once
// A UI element that draws inside its RectTransform: the base of Image and Text. A graphic with
// raycastTarget is what the pointer hits.

#include "platform/engine/component.h"
#include "platform/math.h"
#include "platform/ui/ui_painter.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The root canvas it draws on, or null when it is not under one.
    Canvas* canvas() const;

    virtual void Paint(UiPainter& painter) const = 0;

    // Engine bookkeeping: the tint a Selectable puts over the authored colour (pressed, disabled).
    Color stateTint = Color::white();
    Color paintColor() const { return color * stateTint; }
    // Engine bookkeeping: the squash a Selectable puts on how its own graphic is drawn, about the
    // centre of its rect. Drawing only: the rect, and so where a press lands, stays as it is.
    float drawScale = 1;
};

}  // namespace engine
