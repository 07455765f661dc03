#pragma once
// Marks a scene object as a shape of the colouring book; it carries no data or behaviour.

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class Shape : public engine::Component {};

}  // namespace Quillon::Pictura::Logic
