#pragma once
// One colour or stamp picture of a tool: a content button of the drawing screen.

#include <memory>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/sprite.h"

namespace Quillon::Pictura::Logic {

class ToolContent : public engine::Component {
public:
    engine::Gradient gradientColor;
    // Repeated along strokes of a tool with a repeated texture.
    std::shared_ptr<engine::Sprite> sprite;
    bool applyColor = true;

    void EnableSelection();
    void DisableSelection();
    // The colour of the gradient's first key, which stamps, fills, the thickness swatches and the
    // shape-order label take; opaque white for a gradient without keys.
    engine::Color FirstColor() const;
};

}  // namespace Quillon::Pictura::Logic
