/*
 * Swaps a screen between the layout it was built in and a landscape one as the window's
 * proportions change. Start records the built state of the listed parts, strips and cameras before
 * anything can overwrite it. LateUpdate then compares the window's shape with landscape_ and calls
 * Switch only when they differ, which writes one of the two states back. Camera rectangles depend
 * on the canvas's current size, so FitCameras recomputes them on every landscape frame.
 */
#include "scenes/screen_shape.h"

#include "platform/screen.h"

using namespace engine;

Placement Placement::Of(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.sizeDelta, rect.anchoredPosition()};
}

void Placement::ApplyTo(RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
}

StripShape StripShape::Of(const ScrollRect& scroll, const GridLayoutGroup& grid) {
    return {scroll.horizontal,   scroll.vertical,        grid.constraint,        grid.constraintCount,
            grid.childAlignment, grid.fitWidthToContent, grid.fitHeightToContent};
}

void StripShape::ApplyTo(ScrollRect& scroll, GridLayoutGroup& grid) const {
    scroll.horizontal = horizontal;
    scroll.vertical = vertical;
    // Speed left over from the old direction must not carry on once the axes have changed.
    scroll.StopMovement();
    grid.constraint = constraint;
    grid.constraintCount = count;
    grid.childAlignment = alignment;
    grid.fitWidthToContent = fitWidth;
    grid.fitHeightToContent = fitHeight;
}

namespace {
// A rectangle of the window in a camera's viewport units, which count from the stage.
Rect ViewportOf(const Rect& window) {
    const Rect stage = Screen::stageRect();
    // A stage without area would divide by zero, so the full viewport stands in. Otherwise the
    // result may pass 0..1: a stage 600 wide at x 100 in an 800 wide window gives x -0.17 and
    // width 1.33.
    if (stage.width <= 0 || stage.height <= 0) return {0, 0, 1, 1};
    return {(window.x - stage.x) / stage.width, (window.y - stage.y) / stage.height,
            window.width / stage.width, window.height / stage.height};
}

Rect WindowRect() {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

void ScreenShape::Start() {
    for (const auto& name : dialogNames) {
        if (auto* found = GameObject::Find(name)) dialogs_.emplace_back(found->GetComponent<Canvas>());
    }
    for (auto& part : placed) {
        if (part.rect) part.portrait = Placement::Of(*part.rect);
    }
    for (auto& strip : strips) {
        if (strip.scroll && strip.grid) strip.portrait = StripShape::Of(*strip.scroll, *strip.grid);
    }
    for (auto& fit : cameras) {
        if (!fit.camera) continue;
        fit.portraitViewport = fit.camera->viewportRect;
        fit.portraitSize = fit.camera->orthographicSize;
    }
    // landscape_ starts false, so a window that opens wide is switched here at once, and a narrow
    // one is left as built.
    LateUpdate();
}

void ScreenShape::LateUpdate() {
    // The bound itself is not wide: 1024x768 compares 3072 with 3072 and stays portrait, while
    // 1280x720 compares 3840 with 2880 and switches.
    const bool wide = IsWide(Screen::width(), Screen::height());
    if (wide != landscape_) Switch(wide);
    if (landscape_) FitCameras();
}

void ScreenShape::Switch(bool landscape) {
    landscape_ = landscape;
    for (const auto& part : placed) {
        if (part.rect) (landscape ? part.landscape : part.portrait).ApplyTo(*part.rect);
    }
    for (const auto& strip : strips) {
        if (strip.scroll && strip.grid)
            (landscape ? strip.landscape : strip.portrait).ApplyTo(*strip.scroll, *strip.grid);
    }
    for (const auto& object : landscapeOnly) {
        if (object) object->SetActive(landscape);
    }
    for (const auto& image : portraitOnly) {
        if (image) image->SetEnabled(!landscape);
    }
    // A copy, so that adding the main canvas does not lengthen dialogs_ at each switch.
    std::vector<Ref<Canvas>> all = dialogs_;
    all.push_back(canvas);
    for (const auto& each : all) {
        if (!each) continue;
        each->renderMode = landscape ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay;
        each->worldCamera = landscape ? windowCamera.get() : nullptr;
        each->matchWidthOrHeight = landscape ? 1.0f : 0.0f;
    }
    // FitCameras does not run in portrait, so the recorded viewports have to be put back here.
    if (!landscape) {
        for (const auto& fit : cameras) {
            if (!fit.camera) continue;
            fit.camera->viewportRect = fit.portraitViewport;
            // A camera the screen zooms keeps its size: only a sized one goes back.
            if (fit.landscapeSizeScale > 0) fit.camera->orthographicSize = fit.portraitSize;
        }
    }
    // Done at once, so that the parts are laid out at the canvas's new size within this frame.
    if (canvas) {
        canvas->FitToScreen();
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
    }
}

void ScreenShape::FitCameras() {
    if (windowCamera) windowCamera->viewportRect = ViewportOf(WindowRect());
    if (!canvas) return;
    canvas->FitToScreen();
    const Vector2 size = canvas->rectTransform()->rect().size();
    const float scale = canvas->scaleFactor();
    for (const auto& fit : cameras) {
        if (!fit.camera || !fit.area) continue;
        const Rect area = fit.area(size);
        // The area is in canvas units and ViewportOf wants window pixels: at a scale of 0.5 an
        // area 800 wide covers 400 pixels.
        fit.camera->viewportRect =
            ViewportOf({area.x * scale, area.y * scale, area.width * scale, area.height * scale});
        // Tying the size to the area's height keeps a world unit equally large on the canvas: a
        // scale of 0.005 gives 5 for a height of 1000 and 4 for 800.
        if (fit.landscapeSizeScale > 0) fit.camera->orthographicSize = fit.landscapeSizeScale * area.height;
    }
}
