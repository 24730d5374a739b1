#pragma once
// Clips what its object's descendants draw, and where pointers can hit them, to its rectangle
// (the screen-aligned bounds of its world corners). Masks nest: the clip is the intersection.
// Its own graphic, if any, is not clipped by itself.

#include "engine/Math/Vector4.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

class RectMask2D : public Clonable<RectMask2D, UIBehaviour> {
public:
    /// Shrinks the clip rectangle: left, bottom, right, top, in canvas units.
    Vector4 padding;

    uint32_t uiRoles() const override { return RoleClipper; }
    /// The clip rectangle in screen pixels.
    virtual Rect ClipRect() const;
};

}  // namespace Engine::UI
