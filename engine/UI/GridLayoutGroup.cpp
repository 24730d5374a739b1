/*
 * Turns a child count and a cell size into column and row counts, reports the space they need,
 * then places each child by its index. The horizontal input pass must run first because it calls
 * the base class pass before the children are read. With a flexible constraint the vertical input
 * depends on the final width, so the width has to be settled before it. The vertical layout pass
 * sets both coordinates.
 */
#include "engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine::UI {

void GridLayoutGroup::SetStartCorner(Corner c) {
    _startCorner = c;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    _startAxis = a;
    SetDirty();
}
void GridLayoutGroup::SetCellSize(Vector2 size) {
    _cellSize = size;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    _spacing = spacing;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    _constraint = c;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // The count is a divisor in the row and column calculations, so it may not be zero.
    _constraintCount = std::max(1, count);
    SetDirty();
}

// n cells need n * cell + (n - 1) * gap, so the gap is added once to the space before dividing.
// With space 350, pad 20, cell 100 and gap 10 this gives 340 / 110, so 3 cells. The 0.001 keeps an
// exact fit from losing a cell to rounding, and at least one cell is returned even when none fits.
int GridLayoutGroup::FitCount(float space, float pad, float cell, float gap) const {
    // Cells that take no room would divide by zero or less, so the count is unlimited; callers cut
    // it down to the number of children.
    if (cell + gap <= 0.0f) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need 3 columns. The small subtraction keeps an exact
        // quotient such as 6 / 3 from rounding up to 3.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(n) / static_cast<float>(_constraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = padding().horizontal();
    // Every column brings a spacing, so the one after the last is taken off: 3 columns of 100 with
    // spacing 10 and padding 20 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(
        pad + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
        pad + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(n) / static_cast<float>(_constraintCount) - 0.001f));
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        const int columns =
            FitCount(rectTransform()->rect().width, padding().horizontal(), _cellSize.x, _spacing.x);
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(columns)));
    }
    const float minSpace =
        padding().vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only here; positions need both axes and are set in the vertical pass.
        for (RectTransform* child : children) {
            child->Set({0.0f, 1.0f}, {0.0f, 1.0f}, child->pivot(), child->anchoredPosition(), _cellSize);
        }
        return;
    }
    const Rect r = rectTransform()->rect();
    int cellCountX = 1;
    int cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = FitCount(r.width, padding().horizontal(), _cellSize.x, _spacing.x);
        cellCountY = FitCount(r.height, padding().vertical(), _cellSize.y, _spacing.y);
    }
    // The corner's value holds two flags: the remainder says right, the quotient says lower.
    // LowerLeft is 2, so cornerX is 0 and cornerY is 1.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis = 1;
    int actualX = 1;
    int actualY = 1;
    const int nn = std::max(1, n);
    if (_startAxis == Axis::Horizontal) {
        // perMainAxis stays unclamped as the divisor for indices, while actualX and actualY count
        // the cells really used. Five children in a grid with room for 4 by 3 use 4 columns and 2
        // rows.
        perMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, nn);
        actualY =
            std::clamp(cellCountY, 1,
                       static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perMainAxis))));
    } else {
        perMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, nn);
        actualX =
            std::clamp(cellCountX, 1,
                       static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perMainAxis))));
    }
    actualY = std::max(1, actualY);
    actualX = std::max(1, actualX);
    const Vector2 required(
        static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
        static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y);
    // The offset is computed from the block of used cells, so empty columns or rows don't shift
    // the alignment.
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x = _startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = _startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the used cells: with 4 columns, column 1 counted from the right becomes
        // 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x,
                          1.0f);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y,
                          1.0f);
    }
}

}  // namespace Engine::UI
