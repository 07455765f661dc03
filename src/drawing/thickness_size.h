#pragma once
// One line-thickness choice of the drawing screen.

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class ThicknessSize : public engine::Component {
public:
    float value = 0.025f;  // base stroke width in world units

    void EnableSelection();
};

}  // namespace Quillon::Pictura::Logic
