#pragma once
// What the drawing features share: the drawing contents of the shape on screen, the numbering of
// new strokes and stamps.

namespace Quillon::Pictura::Logic {

class DrawingContents;
class ShapePart;

// The drawing contents of shape ShapesManager.lastSelectedShape, or null when there is none.
DrawingContents* ContentsOfShapeOnScreen();

// The paper part of the shape on screen (the page under its regions), or null when it has none.
ShapePart* PaperOfShapeOnScreen();

// Numbers a new stroke or stamp above every earlier stroke, stamp and filled part of the shape;
// returns the new currentSortingOrder.
int NextObjectSortingOrder(DrawingContents& contents);

}  // namespace Quillon::Pictura::Logic
