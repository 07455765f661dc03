#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::Screen {

namespace {
// Portrait phone proportions until the binding reports the real size.
int screenWidth = 720;
int screenHeight = 1280;
ScreenOrientation screenOrientation = ScreenOrientation::Portrait;
float stage = 0;
}  // namespace

int width() { return screenWidth; }
int height() { return screenHeight; }
ScreenOrientation orientation() { return screenOrientation; }

void SetOrientation(ScreenOrientation value) {
    screenOrientation = value;
    const bool wantsPortrait =
        value == ScreenOrientation::Portrait || value == ScreenOrientation::PortraitUpsideDown;
    const bool isPortrait = screenHeight >= screenWidth;
    if (value != ScreenOrientation::AutoRotation && wantsPortrait != isPortrait)
        std::swap(screenWidth, screenHeight);
}

void SetSize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return;
    screenWidth = newWidth;
    screenHeight = newHeight;
}

void SetStageAspect(float widthOverHeight) { stage = widthOverHeight > 0 ? widthOverHeight : 0; }
float stageAspect() { return stage; }

Rect stageRect() {
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    if (stage <= 0) return {0, 0, w, h};
    // Whole pixels, so the stage's edges and what is drawn along them stay sharp.
    const float width = std::min(w, std::round(h * stage));
    const float height = std::min(h, std::round(w / stage));
    return {std::floor((w - width) / 2), std::floor((h - height) / 2), width, height};
}

}  // namespace engine::Screen
