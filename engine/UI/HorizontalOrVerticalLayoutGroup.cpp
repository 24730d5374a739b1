/*
 * Measures the children along one axis, sums or maximises them into the group's own sizes, then
 * hands out the real size in a second step. CalcAlongAxis must run before SetChildrenAlongAxis for
 * the same axis, since the latter reads the totals the former stored. Both share the measurements
 * cached by ChildSizes, which are unscaled; each applies the child's scale itself.
 */
#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/LayoutUtility.h"

namespace Engine::UI {

// The cached measurements are left out, so a copy measures its own children.
HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other)
    : LayoutGroup(other),
      _spacing(other._spacing),
      _forceExpand{other._forceExpand[0], other._forceExpand[1]},
      _control{other._control[0], other._control[1]},
      _scale{other._scale[0], other._scale[1]},
      _reverse(other._reverse) {}

const std::vector<LayoutSizes>& HorizontalOrVerticalLayoutGroup::ChildSizes(int axis) {
    const auto& children = rectChildren();
    std::vector<LayoutSizes>& sizes = _sizes[axis];
    const uint64_t rebuild = LayoutRebuilder::rebuildId();
    // The cache holds for one rebuild id only, and id 0 never counts as a match. The count is
    // compared too, because entry i must belong to child i.
    if (_sizesRebuild[axis] == rebuild && rebuild != 0 && sizes.size() == children.size()) return sizes;
    sizes.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(children[i], axis, min, preferred, flexible);
        sizes[i] = {min, preferred, flexible};
    }
    _sizesRebuild[axis] = rebuild;
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float v) {
    if (v == _spacing) return;
    _spacing = v;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::Set(bool& field, bool value) {
    if (field == value) return;
    field = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // A child that isn't controlled reports its current size as both min and preferred, so the
    // group can't plan to shrink it.
    if (!_control[axis]) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        const LayoutSizes s = LayoutUtility::GetSizes(child, axis);
        min = s.min;
        preferred = s.preferred;
        flexible = s.flexible;
    }
    // Raises the weight to at least 1; a child that already asks for 3 keeps 3. Uncontrolled
    // children are included: their slot grows, not they themselves.
    if (_forceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the line of children: for a row that is axis 1, for a column
    // axis 0.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    const auto& sizes = ChildSizes(axis);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        float min = sizes[i].min, preferred = sizes[i].preferred, flexible = sizes[i].flexible;
        if (_scale[axis]) {
            const float s = child->localScale()[axis];
            min *= s;
            preferred *= s;
            // The flexible weight is scaled as well, because each share is later multiplied by the
            // scale when the position advances. That way the scaled shares add up to the surplus.
            flexible *= s;
        }
        // Across the line the largest child decides; along it the sizes add up.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop adds a spacing after every child, so the last one is removed. With padding 20,
        // spacing 10 and children of 50 and 80 the total is 20 + 60 + 90 - 10 = 160.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = axis == 0 ? rectTransform()->rect().width : rectTransform()->rect().height;
    const bool control = _control[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    const auto& sizes = ChildSizes(axis);
    const int n = static_cast<int>(children.size());
    // Children and sizes must both be read through this index, or a reversed group would pair a
    // child with another's size.
    auto indexAt = [&](int i) { return static_cast<size_t>(_reverse ? n - 1 - i : i); };

    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = children[indexAt(i)];
            const LayoutSizes& sz = sizes[indexAt(i)];
            const float min = sz.min, preferred = sz.preferred, flexible = sz.flexible;
            const float scale = _scale[axis] ? child->localScale()[axis] : 1.0f;
            // Clamp as in "at least min, then at most the cap" (the cap may be below min).
            const float cap = flexible > 0.0f ? size : preferred;
            // With inner 200, min 50 and preferred 120 a rigid child gets 120 and a flexible one
            // 200. If inner is 40 the child still gets 50 and overflows.
            const float required = inner < min ? min : (inner > cap ? cap : inner);
            const float start = GetStartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and moves inside its slot: a child of 50 in a slot of
                // 200 with alignment 0.5 shifts by 75.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                PlaceChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // Nobody can take the surplus, so the whole block is aligned instead. Padding is
        // subtracted because GetStartOffset is given the children's extent alone, as in the branch
        // above.
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           (axis == 0 ? padding().horizontal() : padding().vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            // Surplus per unit of weight: 60 left over with a total weight of 3 gives 20, so a
            // child with weight 2 grows by 40.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero, and then min and preferred need no blending.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        // A size of 130 between a total min of 100 and preferred of 160 gives 0.5, so each child
        // lands halfway. Below the total min it is 0, and the children overflow at their min
        // sizes.
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (int i = 0; i < n; ++i) {
        RectTransform* child = children[indexAt(i)];
        const LayoutSizes& sz = sizes[indexAt(i)];
        const float min = sz.min, preferred = sz.preferred, flexible = sz.flexible;
        const float scale = _scale[axis] ? child->localScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            PlaceChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // childSize is unscaled, so the scale is applied here to advance by the room the child
        // really covers.
        pos += childSize * scale + _spacing;
    }
}

}  // namespace Engine::UI
