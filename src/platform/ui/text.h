#pragma once
// A text laid out inside its rect, wrapping at the rect's width.

#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/ui/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;
    std::shared_ptr<Font> font = Font::Default();
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;

    void Paint(UiPainter& painter) const override;
};

}  // namespace engine
