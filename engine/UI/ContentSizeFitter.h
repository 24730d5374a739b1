#pragma once
// Sizes its own rectangle to the min or preferred size its layout elements report (for example
// a text, or a layout group of its children), per axis.

#include "engine/UI/LayoutInterfaces.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

class ContentSizeFitter : public Clonable<ContentSizeFitter, UIBehaviour>, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return _fit[0]; }
    FitMode verticalFit() const { return _fit[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    uint32_t uiRoles() const override { return RoleLayoutSelfController; }
    ILayoutController* asLayoutController() override { return this; }
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void Fit(int axis);
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Engine::UI
