#pragma once
// Children side by side, left to right (right to left with reverseArrangement).

#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine::UI {

class HorizontalLayoutGroup : public Clonable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace Engine::UI
