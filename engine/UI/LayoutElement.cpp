/*
 * Setters store a value and mark the layout for a rebuild only when it differs, so repeating a
 * value costs nothing; SetDirty does nothing while rectTransform() is null.
 */
#include "engine/UI/LayoutElement.h"

#include "engine/UI/LayoutRebuilder.h"

namespace Engine::UI {

void LayoutElement::SetIgnoreLayout(bool v) {
    if (_ignoreLayout == v) return;
    _ignoreLayout = v;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int p) {
    if (_priority == p) return;
    _priority = p;
    SetDirty();
}

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    SetDirty();
}

void LayoutElement::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace Engine::UI
