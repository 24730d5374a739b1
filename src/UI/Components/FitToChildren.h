#pragma once
// A layout controller that sizes its own rectangle (keeping the anchors) to the bounds of its
// children, or of all its active descendants with includeNested, each measured by its world
// corners and widened to the preferred size its LayoutElement asks for. Children that are not
// active are skipped; with nothing measured the size is kept.

#include "engine/UI/LayoutInterfaces.h"
#include "engine/UI/UIBehaviour.h"

namespace UI::Components {

class FitToChildren : public Engine::Clonable<FitToChildren, Engine::UI::UIBehaviour>,
                      public Engine::UI::ILayoutSelfController {
public:
    bool fitWidth = true;
    bool fitHeight = true;
    bool includeNested = false;

    void SetLayoutHorizontal() override { UpdateSize(); }
    void SetLayoutVertical() override { UpdateSize(); }
    void UpdateSize();

    uint32_t uiRoles() const override { return Engine::UI::RoleLayoutSelfController; }
    Engine::UI::ILayoutController* asLayoutController() override { return this; }

protected:
    void OnEnable() override;
};

}  // namespace UI::Components
