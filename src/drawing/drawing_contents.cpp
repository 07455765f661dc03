#include "drawing/drawing_contents.h"

namespace Quillon::Pictura::Logic {

void DrawingContents::OnEnable() {
    // Only the first activation resets the counter; later showings keep the drawing's numbering.
    if (started_) return;
    started_ = true;
    currentSortingOrder = 0;
}

void DrawingContents::KeepNumbering(int current, int lastPart) {
    started_ = true;
    currentSortingOrder = current;
    lastPartSortingOrder = lastPart;
}

}  // namespace Quillon::Pictura::Logic
