#pragma once
// Switches the canvas on its object to world-space rendering, keeping the layout it had.

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class WorldSpaceRender : public engine::Component {
public:
    void Start() override;
};

}  // namespace Quillon::Pictura::Logic
