#pragma once
// Children in a grid of equal cells, filled row by row (startAxis Horizontal) or column by column
// from startCorner. The column (or row) count comes from constraint: as many as fit (Flexible),
// or a fixed count.

#include "engine/Math/Vector2.h"
#include "engine/UI/LayoutGroup.h"

namespace Engine::UI {

class GridLayoutGroup : public Clonable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner c);
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis a);
    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint c);
    int constraintCount() const { return _constraintCount; }
    /// At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    int FitCount(float space, float padding, float cell, float gap) const;

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace Engine::UI
