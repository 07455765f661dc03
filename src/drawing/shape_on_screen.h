#pragma once
// What the drawing features share: the drawing contents of the shape on screen, the numbering of
// new strokes and stamps, and the colour a content gives to stamps and fills.

#include "platform/math.h"

namespace Quillon::Pictura::Logic {

class DrawingContents;

// The drawing contents of shape ShapesManager.lastSelectedShape, or null when there is none.
DrawingContents* ContentsOfShapeOnScreen();

// Numbers a new stroke or stamp above every earlier stroke, stamp and filled part of the shape;
// returns the new currentSortingOrder.
int NextObjectSortingOrder(DrawingContents& contents);

// The colour of the gradient's first key; opaque white for a gradient without keys.
engine::Color FirstKeyColor(const engine::Gradient& gradient);

}  // namespace Quillon::Pictura::Logic
