#pragma once
// The drawing screen's landscape layout, taken where the window is wide: the picture large in
// the middle; at the left edge the way out, the pictures' arrows, trash and print, then the
// tools; at the right the colours or stamps (the thickness choices open over them), then undo,
// redo, the zoom and the thickness button at the edge.

#include "platform/engine.h"
#include "platform/render/camera.h"

struct DrawingCameras {
    engine::Camera* backdrop;  // clears the window
    engine::Camera* draw;      // the picture, zoomed and panned
    engine::Camera* cursor;    // the pointer's picture over both
};

// The two command columns' backdrops, under the commands; shown in landscape only.
void AddCommandColumns(engine::GameObject* canvas);

// Lists the screen's parts (found by name under `canvas`) with their landscape places.
void AddLandscapeLayout(engine::GameObject* canvas, const DrawingCameras& cameras);
