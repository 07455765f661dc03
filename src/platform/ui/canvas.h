#pragma once
// The root of a piece of UI. A screen-space canvas covers the screen and is authored in reference
// pixels: it scales with the screen size, matching its width, its height or a blend of the two,
// and sizes its rect transform to the screen divided by that scale. A world-space canvas is a
// rectangle in the scene, seen through its camera.
//
// Canvases draw after the cameras, world-space ones first, then screen-space ones by sortingOrder
// (low first); within a canvas, in hierarchy order. A canvas below another canvas is part of it.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math.h"
#include "platform/render/camera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
// MatchWidthOrHeight blends the two scales by matchWidthOrHeight; Expand takes the smaller, so
// the whole reference area fits on a screen of any shape and the canvas grows the other way.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // ScreenSpaceCamera: the canvas covers this camera's pixel rectangle. WorldSpace: the camera
    // that projects it (the main camera when empty).
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    Vector2 referenceResolution{720, 1280};
    // 0 scales with the screen width, 1 with its height, between blends the two.
    float matchWidthOrHeight = 0;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // An overlay that covers the whole window, not only the stage the scenes are fitted to:
    // something that must hide the app and take every press wherever it is (a full-screen ad).
    bool coversWindow = false;

    // Canvas units to screen pixels; 1 for world-space canvases.
    float scaleFactor() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;
    // The camera that maps this canvas to the screen: null for overlays.
    Camera* eventCamera() const;

    void Awake() override;
    // Engine: fits a screen-space root canvas to the screen (or its camera's rectangle).
    void FitToScreen();
};

}  // namespace engine
