#pragma once
// A fillable part of a shape: keeps its authored sorting order, restores its fill when first
// shown, and fades its colour towards the target colour.

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/sprite_renderer.h"

namespace Quillon::Pictura::Logic {

class ShapePart : public engine::Component {
public:
    int initialSortingOrder = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color targetColor = engine::Color::white();

    static inline float colorLerpSpeed = 7;

    void Start() override;
    void Update() override;
    void ApplyInitialSortingOrder();
    void LerpToColor();

    // Colours closer than this count as equal: the fill's repeat test and the end of a transition.
    static bool SameColor(const engine::Color& a, const engine::Color& b);
};

}  // namespace Quillon::Pictura::Logic
