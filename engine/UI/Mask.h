#pragma once
// A mask that clips its object's descendants to its rectangle, like RectMask2D (clipping is
// rectangular; the mask graphic's shape is not used); showMaskGraphic false hides the mask's own
// graphic while it keeps clipping and taking pointer hits.

#include "engine/UI/RectMask2D.h"

namespace Engine::UI {

class Mask : public Clonable<Mask, RectMask2D> {
public:
    bool showMaskGraphic = true;
};

}  // namespace Engine::UI
