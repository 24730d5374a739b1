#pragma once
// One pass over the enabled root canvases in drawing order: every active graphic with the alpha
// of the groups above it, the clip of the masks above it, the sorting order it draws at and
// whether pointers may hit it. Drawing and pointer raycasts both read it.

#include <vector>

#include "engine/Math/Rect.h"

namespace Engine::UI {

class Canvas;
class Graphic;

struct CanvasItem {
    Graphic* graphic = nullptr;  // non-owning, valid until objects change
    /// Screen-pixel clip rectangle when clipped.
    Rect clip;
    bool clipped = false;
    float alpha = 1.0f;
    int sortingOrder = 0;
    /// Drawn at all (a mask may hide its own graphic).
    bool visible = true;
    /// Raycasters and groups let pointers hit it (never for world-space canvases).
    bool raycastable = true;
    /// The root canvas draws in the world: its graphics' world points are projected through
    /// this camera (non-owning) instead of being screen pixels.
    const Canvas* worldSpaceRoot = nullptr;
};

class CanvasWalk {
public:
    /// Items of every enabled, active root canvas, in drawing order (later draws on top);
    /// each graphic's depth() is set to its index.
    static void CollectAll(std::vector<CanvasItem>& out);
    /// Only the items pointers can hit (raycastable raycast targets), in the same order; depths
    /// are left as they are. A held pointer asks for it every frame.
    static void CollectRaycastTargets(std::vector<CanvasItem>& out);
};

}  // namespace Engine::UI
