#pragma once
// Places the active children of its rect in a grid of equal cells, in sibling order, row by row
// from the start corner. Layouts run every frame before input is routed and before drawing;
// LayoutRebuilder runs them at once.

#include "platform/engine/component.h"
#include "platform/math.h"
#include "platform/render/font.h"

namespace engine {

struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectPadding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows, at least 1
    // Where the grid sits when it is smaller than the rect.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Grows or shrinks its own height to preferredHeight (a content size fitter for scroll views).
    bool fitHeightToContent = false;
    // Grows or shrinks its own width to preferredWidth (for strips that scroll sideways).
    bool fitWidthToContent = false;

    // The size the grid needs for its children, padding included.
    float preferredWidth() const;
    float preferredHeight() const;

    // Places the children now.
    void SetLayout();

private:
    struct Cells {
        int columns, rows;
    };
    Cells CellCounts(int childCount, float width, float height) const;
    int ValidConstraintCount() const;

    mutable bool complained_ = false;
};

}  // namespace engine
