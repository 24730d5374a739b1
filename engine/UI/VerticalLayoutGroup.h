#pragma once
// Children stacked top to bottom (bottom to top with reverseArrangement).

#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine::UI {

class VerticalLayoutGroup : public Clonable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace Engine::UI
