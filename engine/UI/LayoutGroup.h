#pragma once
// Base of the layout groups: places the active children of its object (those not ignoring
// layout) inside its rectangle less the padding, aligned by childAlignment, and reports the size
// they need as a layout element. Any change of its settings, its children or its size marks it
// for a rebuild.

#include <vector>

#include "engine/UI/LayoutInterfaces.h"
#include "engine/UI/RectOffset.h"
#include "engine/UI/TextLayout.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // ILayoutElement: what the children need (computed by CalculateLayoutInput*).
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }
    int layoutPriority() const override { return 0; }

    uint32_t uiRoles() const override { return RoleLayoutGroup; }
    ILayoutElement* asLayoutElement() override { return this; }
    ILayoutController* asLayoutController() override { return this; }

    /// Marks this group for a layout rebuild.
    void SetDirty();
    /// The children laid out in the last calculation.
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override { SetDirty(); }

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    /// Where content of the given size (padding excluded) starts along the axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// 0, 0.5 or 1: where childAlignment puts content along the axis (vertical counts from the top).
    float GetAlignmentOnAxis(int axis) const;
    /// Sizes and places child along an axis: pos from the left or top edge.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor = 1.0f);
    /// Places child along an axis keeping its own size.
    void PlaceChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1.0f);

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;  // non-owning, valid during one rebuild
    float _totalMin[2] = {0.0f, 0.0f};
    float _totalPreferred[2] = {0.0f, 0.0f};
    float _totalFlexible[2] = {0.0f, 0.0f};
};

}  // namespace Engine::UI
