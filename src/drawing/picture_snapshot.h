#pragma once
// Between a shape's drawing on screen and its kept file: what the child drew is written down
// (strokes, stamps, part fills, history) and drawn again exactly as it was.

#include "drawing/picture_file.h"
#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class DrawingContents;

// The drawing of `contents` on `shape` (whose "Parts" hold the fillable parts).
PictureFile TakePicture(DrawingContents& contents, engine::GameObject* shape);

// Draws `file` into `contents`, which holds nothing yet, and gives the parts of `shape` their
// fills; parts the file does not name stay as they are.
void ShowPicture(const PictureFile& file, DrawingContents& contents, engine::GameObject* shape);

}  // namespace Quillon::Pictura::Logic
