#include "platform/screen.h"

#include <utility>

namespace engine::Screen {

namespace {
// Portrait phone proportions until the binding reports the real size.
int screenWidth = 720;
int screenHeight = 1280;
ScreenOrientation screenOrientation = ScreenOrientation::Portrait;
}  // namespace

int width() { return screenWidth; }
int height() { return screenHeight; }
ScreenOrientation orientation() { return screenOrientation; }

void SetOrientation(ScreenOrientation value) {
    screenOrientation = value;
    const bool wantsPortrait = value == ScreenOrientation::Portrait || value == ScreenOrientation::PortraitUpsideDown;
    const bool isPortrait = screenHeight >= screenWidth;
    if (value != ScreenOrientation::AutoRotation && wantsPortrait != isPortrait) std::swap(screenWidth, screenHeight);
}

void SetSize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return;
    screenWidth = newWidth;
    screenHeight = newHeight;
}

}  // namespace engine::Screen
