/*
 * Keeps a RectTransform at its minimum or preferred size: changing a mode only marks the rectangle
 * for rebuild, and the size is written when SetLayoutHorizontal or SetLayoutVertical runs Fit.
 */
#include "engine/UI/ContentSizeFitter.h"

#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/LayoutUtility.h"

namespace Engine::UI {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (_fit[0] == mode) return;
    _fit[0] = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (_fit[1] == mode) return;
    _fit[1] = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = _fit[axis];
    // An unconstrained axis keeps the size it has; nothing is measured or written.
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = rectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace Engine::UI
