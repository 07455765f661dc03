/*
 * Builds a world-space shapes canvas and a drawing canvas of the same size and place, and returns
 * the new drawing area. Canvases left from an earlier visit are first pointed at the new camera.
 * The new pair is built on every call, whether or not older ones exist.
 */
#include "scenes/kept_canvases.h"

#include "drawing/draw_canvas.h"
#include "drawing/picture_keeper.h"
#include "drawing/shapes_canvas.h"
#include "drawing/world_space_render.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui.h"
#include "scenes/game_scene_layout.h"
#include "scenes/scene_kit.h"
#include "scenes/shape_catalogue_layout.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

Transform* AddKeptCanvases(Camera* camera) {
    // The kept ones look through this visit's camera.
    if (camera && ShapesCanvas::instance) {
        // The kept canvas outlives the scene whose camera it was given, so without this it would
        // go on referring to that earlier camera.
        if (auto* canvas = ShapesCanvas::instance->GetComponent<Canvas>()) canvas->worldCamera = camera;
    }
    if (camera && DrawCanvas::instance) {
        if (auto* canvas = DrawCanvas::instance->GetComponent<Canvas>()) canvas->worldCamera = camera;
    }
    auto* shapes = GameObject::CreateUI("ShapesCanvas");
    auto* shapesCanvas = shapes->AddComponent<Canvas>();
    shapesCanvas->renderMode = RenderMode::WorldSpace;
    shapesCanvas->worldCamera = camera;
    shapes->transform()->asRect()->sizeDelta = {kPictureSide, kPictureSide};
    shapes->AddComponent<WorldSpaceRender>();
    // The lift works out as (56 + 150 + 104 - 230) / 2 / 128 = 0.3125 units, which is 40 screen
    // pixels up. Both canvases need the same value, or the shapes and the drawing would not line
    // up.
    shapes->transform()->SetPosition({0, kPictureLift, 0});
    auto* container = GameObject::CreateUI("Shapes", shapes->transform());
    scene_kit::Stretch(container);
    shapes->AddComponent<ShapesCanvas>()->shapesContainer = container->transform();

    auto* draw = GameObject::CreateUI("DrawCanvas");
    auto* drawCanvas = draw->AddComponent<Canvas>();
    drawCanvas->renderMode = RenderMode::WorldSpace;
    drawCanvas->worldCamera = camera;
    draw->transform()->asRect()->sizeDelta = {kPictureSide, kPictureSide};
    draw->transform()->SetPosition({0, kPictureLift, 0});
    draw->AddComponent<WorldSpaceRender>();
    auto* area = GameObject::CreateUI("DrawingArea", draw->transform());
    scene_kit::Stretch(area);
    // The first canvas is kept and its keeper makes the drawing contents under its area; a
    // later copy and its keeper go again at once.
    draw->AddComponent<DrawCanvas>();
    draw->AddComponent<PictureKeeper>()->drawingArea = area->transform();
    // On a later visit this area belongs to the copy just built, not to the kept canvas.
    return area->transform();
}
