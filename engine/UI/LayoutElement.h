/*
 * Keeps a set of fixed sizes and a priority, and answers the layout getters straight from those
 * fields. Size setters funnel through Set, and whatever can change the reported result ends in
 * SetDirty, which hands the rectangle to LayoutRebuilder. The values take effect when the queued
 * rebuild reads them, not at the call.
 */
#pragma once
// Overrides the sizes an object reports to layout groups (values below 0 leave them to the
// object's other elements), or takes the object out of its group's layout (ignoreLayout).

#include "engine/UI/LayoutInterfaces.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

class LayoutElement : public Clonable<LayoutElement, UIBehaviour>,
                      public ILayoutElement,
                      public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool v);
    void SetMinWidth(float v) { Set(_min[0], v); }
    void SetMinHeight(float v) { Set(_min[1], v); }
    void SetPreferredWidth(float v) { Set(_preferred[0], v); }
    void SetPreferredHeight(float v) { Set(_preferred[1], v); }
    void SetFlexibleWidth(float v) { Set(_flexible[0], v); }
    void SetFlexibleHeight(float v) { Set(_flexible[1], v); }
    void SetLayoutPriority(int p);

    // Nothing to compute: the reported sizes are stored values and do not depend on children or on
    // the other axis.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return _min[0]; }
    float preferredWidth() const override { return _preferred[0]; }
    float flexibleWidth() const override { return _flexible[0]; }
    float minHeight() const override { return _min[1]; }
    float preferredHeight() const override { return _preferred[1]; }
    float flexibleHeight() const override { return _flexible[1]; }
    int layoutPriority() const override { return _priority; }

    ILayoutElement* asLayoutElement() override { return this; }
    const ILayoutIgnorer* asLayoutIgnorer() const override { return this; }

protected:
    // LayoutUtility skips disabled components, so switching this one on or off changes the
    // object's sizes and needs a mark both ways.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override {
        UIBehaviour::OnTransformParentChanged();
        SetDirty();
    }

private:
    void Set(float& field, float value);
    void SetDirty();

    bool _ignoreLayout = false;
    // Index 0 is the width and 1 the height; -1 means not set.
    float _min[2] = {-1.0f, -1.0f};
    float _preferred[2] = {-1.0f, -1.0f};
    float _flexible[2] = {-1.0f, -1.0f};
    // One above the 0 that LayoutGroup reports, so by default a size set here wins over a group on
    // the same object.
    int _priority = 1;
};

}  // namespace Engine::UI
