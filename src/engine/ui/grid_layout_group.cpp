/*
 * Arranges the active children of a rect in a grid of equal cells. CellCounts derives columns and
 * rows from the constraint or from the room available, and the preferred sizes turn such counts
 * back into lengths. SetLayout ties them together: it fits the rect to its content if asked,
 * counts again, aligns the block, then writes each child's anchors, size and position. Children
 * fill the grid row by row in hierarchy order.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/console.h"
#include "platform/engine/game_object.h"

namespace engine {

namespace {
std::vector<RectTransform*> LaidOutChildren(const GameObject* object) {
    std::vector<RectTransform*> children;
    for (const auto& child : object->children()) {
        // Skipped children leave no gap, as the later ones move up.
        if (!child->activeSelf() || child->isMarkedForDestroy()) continue;
        if (RectTransform* rect = child->transform()->asRect()) children.push_back(rect);
    }
    return children;
}

// Rounds up for counts of zero or more: 7 over 3 gives 3, 6 over 3 gives 2. The divisor must not
// be 0.
int CeilDiv(int a, int b) { return a / b + (a % b > 0 ? 1 : 0); }
}  // namespace

// The fallback of 1 keeps a bad count from reaching a division. The flag limits the error to one
// per component, since layout runs again and again.
int GridLayoutGroup::ValidConstraintCount() const {
    if (constraintCount >= 1) return constraintCount;
    if (!complained_) {
        complained_ = true;
        Debug::LogError("GridLayoutGroup '" + name() + "': constraintCount must be at least 1, not " +
                        std::to_string(constraintCount) + "; using 1.");
    }
    return 1;
}

GridLayoutGroup::Cells GridLayoutGroup::CellCounts(int childCount, float width, float height) const {
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = ValidConstraintCount();
        if (childCount > columns) rows = CeilDiv(childCount, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = ValidConstraintCount();
        if (childCount > rows) columns = CeilDiv(childCount, rows);
    } else {
        const auto fit = [](float space, float cell, float gap) {
            // Cells without extent would fit without limit and divide by zero; callers clamp the
            // huge count.
            if (cell + gap <= 0) return INT_MAX;
            // N cells need only N - 1 gaps, so one gap is added to the space: 320 with cells of
            // 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a
            // cell that fits exactly.
            return std::max(1, Mathf::FloorToInt((space + gap + 0.001f) / (cell + gap)));
        };
        columns = fit(width - padding.left - padding.right, cellSize.x, spacing.x);
        rows = fit(height - padding.top - padding.bottom, cellSize.y, spacing.y);
    }
    return {columns, rows};
}

float GridLayoutGroup::preferredWidth() const {
    const int count = static_cast<int>(LaidOutChildren(gameObject()).size());
    const RectTransform* rect = transform()->asRect();
    const Rect area = rect ? rect->rect() : Rect{};
    int columns = CellCounts(count, area.width, area.height).columns;
    // A flexible grid asks for one row of all its children, so its preferred width does not depend
    // on its current one.
    if (constraint == Constraint::Flexible) columns = count;
    // Three children in five fixed columns ask for three. The inner max keeps the bounds valid for
    // an empty grid, which asks for one cell.
    columns = std::clamp(columns, 1, std::max(1, count));
    return padding.left + padding.right + static_cast<float>(columns) * cellSize.x +
           static_cast<float>(columns - 1) * spacing.x;
}

float GridLayoutGroup::preferredHeight() const {
    const int count = static_cast<int>(LaidOutChildren(gameObject()).size());
    const RectTransform* rect = transform()->asRect();
    const Rect area = rect ? rect->rect() : Rect{};
    int rows = 1;
    if (constraint == Constraint::FixedRowCount) {
        rows = ValidConstraintCount();
    } else {
        // Seven children in three columns need three rows; an empty grid still asks for one.
        const int columns = std::max(1, CellCounts(count, area.width, area.height).columns);
        rows = std::max(1, CeilDiv(count, columns));
    }
    return padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
           static_cast<float>(rows - 1) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rect = transform()->asRect();
    if (!rect) return;
    if (fitHeightToContent) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
    if (fitWidthToContent) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    const std::vector<RectTransform*> children = LaidOutChildren(gameObject());
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    // Read after the fitting above, which may have resized the rect.
    const Rect area = rect->rect();
    const Cells cells = CellCounts(count, area.width, area.height);
    // Children wrap at the unclamped count, while the clamped one below tells how many columns are
    // occupied. With 3 children and 5 per row, the block to align and mirror is 3 wide.
    const int perRow = cells.columns;
    const int columns = std::clamp(cells.columns, 1, count);
    const int rows = std::clamp(cells.rows, 1, CeilDiv(count, perRow));
    const Vector2 required{
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    // The spare room splits by the alignment: left/centre/right and top/middle/bottom.
    const int align = static_cast<int>(childAlignment);
    // With 300 of room, 200 required and no padding, centring starts at 50. A negative surplus
    // makes centred content overflow evenly on both sides.
    const float surplusX = area.width - required.x - padding.left - padding.right;
    const float surplusY = area.height - required.y - padding.top - padding.bottom;
    const float startX = padding.left + surplusX * static_cast<float>(align % 3) * 0.5f;
    const float startY = padding.top + surplusY * static_cast<float>(align / 3) * 0.5f;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int column = i % perRow;
        int row = i / perRow;
        // Mirrored within the occupied columns: of three, column 0 becomes 2.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        // Cells are measured from the top left of the rect.
        child->anchorMin = child->anchorMax = {0, 1};
        // Both anchors are the same point, so sizeDelta is the size itself.
        child->sizeDelta = cellSize;
        const float left = startX + (cellSize.x + spacing.x) * static_cast<float>(column);
        const float top = startY + (cellSize.y + spacing.y) * static_cast<float>(row);
        // The position is that of the pivot, with y pointing up: left 110, top 0, a 100 by 100
        // cell and a centred pivot give (160, -50).
        child->SetAnchoredPosition(
            {left + cellSize.x * child->pivot.x, -(top + cellSize.y * (1 - child->pivot.y))});
    }
}

}  // namespace engine
