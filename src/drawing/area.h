#pragma once
// The drawing contents of every shape, in catalogue order, for the whole run.

#include <vector>

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class DrawingContents;

struct Area {
    static inline std::vector<engine::Ref<DrawingContents>> shapesDrawingContents;
};

}  // namespace Quillon::Pictura::Logic
