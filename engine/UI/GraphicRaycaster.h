#pragma once
// Lets pointers hit the graphics of its canvas (and of nested canvases without a raycaster of
// their own). Switching it off makes that part of the UI ignore pointers.

#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

class GraphicRaycaster : public Clonable<GraphicRaycaster, UIBehaviour> {
public:
    /// Graphics whose raycastTarget is off never block; this also ignores reversed (mirrored) ones.
    bool ignoreReversedGraphics = true;
    uint32_t uiRoles() const override { return RoleRaycaster; }
};

}  // namespace Engine::UI
