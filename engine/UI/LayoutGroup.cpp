/*
 * Supplies what concrete layout groups share: gathering the children to lay out, storing the
 * totals reported as a layout element, and turning alignment and padding into child positions. In
 * a rebuild the horizontal calculation refreshes the child list first, and later steps work from
 * that list. Setting changes go through SetDirty, which queues the group's layout root instead of
 * laying out at once.
 */
#include "engine/UI/LayoutGroup.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/LayoutUtility.h"

namespace Engine::UI {

// Copies the settings only. The child list holds raw pointers to the source's children, so the
// copy starts with an empty list and zero totals until its own calculation runs.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UIBehaviour(other), _padding(other._padding), _childAlignment(other._childAlignment) {}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    if (padding == _padding) return;
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == _childAlignment) return;
    _childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (!isActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnDisable() {
    // Still enabled for the mark? No: mark through the rectangle directly.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A group nested in another is rebuilt with its root; only roots react to their own size.
    RectTransform* parent = rectTransform()->parentRectTransform();
    if (parent != nullptr) {
        for (UIBehaviour* ui : parent->uiComponents()) {
            if (ui != nullptr && (ui->uiRoles() & RoleLayoutGroup) != 0 && ui->isActiveAndEnabled()) return;
        }
    }
    SetDirty();
}

// The list is rebuilt only here, so this must run before anything that reads rectChildren(), the
// vertical pass included. Inactive children, those without a RectTransform and those ignoring
// layout are left out.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    const auto& children = gameObject()->children();
    _rectChildren.reserve(children.size());
    for (const auto& child : children) {
        if (!child->activeInHierarchy()) continue;
        auto* rt = RectTransform::Cast(child->transform());
        if (rt == nullptr || LayoutUtility::IgnoresLayout(rt)) continue;
        _rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

// The anchor value is read as a 3 by 3 grid, row by row: value 5 is column 2 and row 1, giving 1
// horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Shares out the space left over by alignment. With width 200, left padding 10, horizontal padding
// 20 and content 100, the surplus is 80, so centred content starts at 10 + 40 = 50. When content
// is too large the surplus is negative and centred or end-aligned content starts before the
// padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float available = axis == 0 ? rectTransform()->rect().width : rectTransform()->rect().height;
    const float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) {
    if (child == nullptr) return;
    Vector2 anchorMin = child->anchorMin();
    Vector2 anchorMax = child->anchorMax();
    const float anchor = axis == 0 ? 0.0f : 1.0f;  // from the left edge, or from the top edge
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    // Both anchors now sit on the same edge, so sizeDelta is the size itself and not an offset
    // from the parent's size.
    Vector2 sizeDelta = child->sizeDelta();
    sizeDelta[axis] = size;
    Vector2 position = child->anchoredPosition();
    const float p = child->pivot()[axis];
    // anchoredPosition locates the pivot, and y grows upwards. With pos 10, size 100, pivot 0.5
    // and scale 1, x becomes 60 and y becomes -60.
    position[axis] = axis == 0 ? pos + size * p * scaleFactor : -pos - size * (1.0f - p) * scaleFactor;
    child->Set(anchorMin, anchorMax, child->pivot(), position, sizeDelta);
}

void LayoutGroup::PlaceChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    if (child == nullptr) return;
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis], scaleFactor);
}

}  // namespace Engine::UI
