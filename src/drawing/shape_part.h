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
    // The page's paper under the regions: the bucket fills it where a press hits no region, and
    // a fill leaves it under every part and stroke.
    bool background = false;

    static inline float colorLerpSpeed = 7;

    void Start() override;
    void Update() override;
    void ApplyInitialSortingOrder();
    void LerpToColor();
    // Shows a fill kept from an earlier run at once, in place of the first showing's table lookup.
    void ShowKept(const engine::Color& colour, int sortingOrder);
    // Whether the part took its colour and authored sorting order yet.
    bool hasStarted() const { return started_; }

    // Colours closer than this count as equal: the fill's repeat test and the end of a transition.
    static bool SameColor(const engine::Color& a, const engine::Color& b);

private:
    void TakeRenderer();

    bool started_ = false;
};

}  // namespace Quillon::Pictura::Logic
