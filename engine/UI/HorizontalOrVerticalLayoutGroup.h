#pragma once
// Lays children out in a row (horizontal) or a column (vertical) with spacing. Along the row,
// children get sizes between their min and preferred sizes as room allows, plus a share of any
// surplus by their flexible sizes; across it they fill the inner size up to their preferred
// size (or all of it when flexible). With childControl off a child keeps its own size and is
// only positioned; childForceExpand treats every child as flexible; childScale counts each
// child's local scale in its size.

#include <vector>

#include "engine/UI/LayoutGroup.h"
#include "engine/UI/LayoutUtility.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float v);
    bool childForceExpandWidth() const { return _forceExpand[0]; }
    bool childForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpandWidth(bool v) { Set(_forceExpand[0], v); }
    void SetChildForceExpandHeight(bool v) { Set(_forceExpand[1], v); }
    bool childControlWidth() const { return _control[0]; }
    bool childControlHeight() const { return _control[1]; }
    void SetChildControlWidth(bool v) { Set(_control[0], v); }
    void SetChildControlHeight(bool v) { Set(_control[1], v); }
    bool childScaleWidth() const { return _scale[0]; }
    bool childScaleHeight() const { return _scale[1]; }
    void SetChildScaleWidth(bool v) { Set(_scale[0], v); }
    void SetChildScaleHeight(bool v) { Set(_scale[1], v); }
    bool reverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool v) { Set(_reverse, v); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other);

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void Set(bool& field, bool value);
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    /// The children's sizes along an axis, measured once per rebuild.
    const std::vector<LayoutSizes>& ChildSizes(int axis);

    float _spacing = 0.0f;
    bool _forceExpand[2] = {true, true};
    bool _control[2] = {true, true};
    bool _scale[2] = {false, false};
    bool _reverse = false;
    std::vector<LayoutSizes> _sizes[2];
    uint64_t _sizesRebuild[2] = {0, 0};
};

}  // namespace Engine::UI
