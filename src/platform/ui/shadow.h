#pragma once
// Draws a copy of the graphic on the same object behind it, offset and in one colour.

#include "platform/engine/component.h"
#include "platform/math.h"

namespace engine {

class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};  // canvas units
    // The shadow fades with the graphic's own alpha.
    bool useGraphicAlpha = true;
};

}  // namespace engine
