#pragma once
// A splash effect recoloured as a whole: each of its sprites takes the given colour.

#include <vector>

#include "frame/pool/pool_element.h"
#include "platform/render/sprite_renderer.h"

class ColoredParticleSystem : public PoolElement {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> splash_PSList;

    void SetColor(engine::Color inputColor);
};
