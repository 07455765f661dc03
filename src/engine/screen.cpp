/*
 * Answers size, orientation and stage questions from the current World's ScreenState; nothing is
 * stored in this namespace. stageRect works from the size and stage aspect on each call, so a
 * resize or rotation needs no further update.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/world.h"

namespace engine::Screen {

namespace {
ScreenState& State() { return World::Current().screen(); }
}  // namespace

int width() { return State().width; }
int height() { return State().height; }
ScreenOrientation orientation() { return State().orientation; }

void SetOrientation(ScreenOrientation value) {
    ScreenState& screen = State();
    screen.orientation = value;
    const bool wantsPortrait =
        value == ScreenOrientation::Portrait || value == ScreenOrientation::PortraitUpsideDown;
    // A square counts as portrait. 800x600 set to Portrait becomes 600x800; AutoRotation leaves
    // the size alone.
    const bool isPortrait = screen.height >= screen.width;
    if (value != ScreenOrientation::AutoRotation && wantsPortrait != isPortrait)
        std::swap(screen.width, screen.height);
}

void SetSize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return;
    State().width = newWidth;
    State().height = newHeight;
}

void SetStageAspect(float widthOverHeight) {
    State().stageAspect = widthOverHeight > 0 ? widthOverHeight : 0;
}
float stageAspect() { return State().stageAspect; }

Rect stageRect() {
    const ScreenState& screen = State();
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    const float stage = screen.stageAspect;
    // Zero means no fixed stage, so the whole screen is the stage. Otherwise the side that is too
    // long shrinks and the rest is split evenly: 1920x1080 at 0.75 gives 810x1080 at x 555.
    if (stage <= 0) return {0, 0, w, h};
    // Whole pixels, so the stage's edges and what is drawn along them stay sharp.
    const float width = std::min(w, std::round(h * stage));
    const float height = std::min(h, std::round(w / stage));
    return {std::floor((w - width) / 2), std::floor((h - height) / 2), width, height};
}

}  // namespace engine::Screen
