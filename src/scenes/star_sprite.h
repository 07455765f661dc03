#pragma once
// A five-pointed star picture of one colour, for the rating popup.

#include <memory>

#include "platform/math.h"
#include "platform/render/sprite.h"

std::shared_ptr<engine::Sprite> MakeStarSprite(engine::Color color, int size = 96);
