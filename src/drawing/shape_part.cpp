/*
 * Gives a part its kept fill and order once, then fades the shown colour towards targetColor on
 * each Update. Start and ShowKept both go through TakeRenderer, and whichever comes first settles
 * the start.
 */
#include "drawing/shape_part.h"

#include "drawing/drawing_contents.h"
#include "drawing/shape_on_screen.h"

namespace Quillon::Pictura::Logic {

bool ShapePart::SameColor(const engine::Color& a, const engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    // Compares the squared distance over all four channels, so a single channel may differ by
    // about 0.00001.
    return r * r + g * g + bl * bl + al * al < 9.99999944e-11f;
}

void ShapePart::TakeRenderer() {
    if (started_) return;
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) return;
    // Set only once a renderer is found, so a later call can try again. The authored order is read
    // here, before a kept one replaces it.
    started_ = true;
    initialSortingOrder = spriteRenderer->sortingOrder;
}

void ShapePart::ShowKept(const engine::Color& colour, int sortingOrder) {
    TakeRenderer();
    if (!spriteRenderer) return;
    spriteRenderer->color = colour;
    // Without this, the next Update would fade the kept colour away towards the old target.
    targetColor = colour;
    spriteRenderer->sortingOrder = sortingOrder;
}

void ShapePart::Start() {
    if (started_) return;
    TakeRenderer();
    if (!spriteRenderer) return;
    DrawingContents* contents = ContentsOfShapeOnScreen();
    if (!contents) return;
    // Fills are stored by object name, so the names of a shape's parts must be distinct and stay
    // the same.
    const std::string& partName = gameObject()->name;
    if (auto colour = contents->shapePartsColors.find(partName); colour != contents->shapePartsColors.end()) {
        spriteRenderer->color = colour->second;
        targetColor = colour->second;
    }
    if (auto order = contents->shapePartsSortingOrder.find(partName);
        order != contents->shapePartsSortingOrder.end()) {
        spriteRenderer->sortingOrder = order->second;
    }
}

void ShapePart::Update() { LerpToColor(); }

void ShapePart::ApplyInitialSortingOrder() {
    if (spriteRenderer) spriteRenderer->sortingOrder = initialSortingOrder;
}

void ShapePart::LerpToColor() {
    if (!spriteRenderer) return;
    const engine::Color current = spriteRenderer->color;
    if (SameColor(targetColor, current)) return;
    // At speed 7 and a 0.02 s frame, 14 percent of the remaining difference is covered.
    const float share = colorLerpSpeed * engine::Time::smoothDeltaTime();
    const float k = share < 0 ? 0.0f : (share > 1 ? 1.0f : share);
    spriteRenderer->color = current + (targetColor - current) * k;
}

namespace {
const engine::StaticReset shapePartStatics = engine::ResetToInitial(ShapePart::colorLerpSpeed);
}  // namespace

}  // namespace Quillon::Pictura::Logic
