/*
 * Sizes a root canvas so that its units follow a reference resolution while its world space
 * coincides with screen pixels. The area to cover comes from the camera, the window or the stage;
 * scaleFactor reduces it to one scale, and FitToScreen writes size, scale and position to the rect
 * transform. World-space canvases stay as placed and report a scale of 1.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_draw_pass.h"
#include "engine/world.h"
#include "platform/engine/game_object.h"
#include "platform/screen.h"
#include "platform/ui/event_system.h"

namespace engine {

namespace {
Rect ScreenArea(const Canvas& canvas) {
    if (canvas.renderMode == RenderMode::ScreenSpaceCamera && canvas.worldCamera)
        return canvas.worldCamera->pixelRect();
    if (canvas.renderMode == RenderMode::ScreenSpaceOverlay && canvas.coversWindow)
        return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return Screen::stageRect();
}
}  // namespace

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    const Vector2 screen = ScreenArea(*this).size();
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending in log space keeps a half-way match symmetric between growing and shrinking.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // The smaller ratio keeps the whole reference area visible: 1600x1200 over 800x400 gives
    // ratios 2 and 3, so scale 2 and a canvas of 800x600.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    // A match of 0 follows the width and 1 the height; at 0.5, ratios of 2 and 0.5 cancel out to
    // 1.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, and a disabled canvas above does not count.
    for (const GameObject* at = gameObject()->parent(); at; at = at->parent()) {
        if (const Canvas* above = at->GetComponent<Canvas>(); above && above->enabled()) return false;
    }
    return true;
}

RectTransform* Canvas::rectTransform() const { return transform()->asRect(); }

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (worldCamera) return worldCamera.get();
    return renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::Awake() {
    if (!transform()->isRect()) gameObject()->AddComponent<RectTransform>();
    World& world = World::Current();
    world.Extension<EventSystem>();
    world.Extension<UiDrawPass>();
}

void Canvas::FitToScreen() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rect = rectTransform();
    if (!rect) return;
    const Rect area = ScreenArea(*this);
    const float scale = scaleFactor();
    rect->pivot = {0.5f, 0.5f};
    // Size times scale then covers the area exactly.
    rect->sizeDelta = area.size() / scale;
    rect->SetLocalScale({scale, scale, 1});
    rect->SetRotation(Quaternion::identity());
    rect->SetPosition({area.center().x, area.center().y, 0});
}

}  // namespace engine
