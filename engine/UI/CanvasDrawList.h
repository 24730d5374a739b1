#pragma once
// Draws the canvases into the renderer's 2D list: every visible graphic of the canvas walk, its
// mesh moved to screen pixels, tinted by its cross-fade tint and its groups' alpha, clipped by
// its masks, at its canvas's sorting order (the list keeps submission order within one order).

namespace Engine {
class Draw2DList;
}

namespace Engine::UI {

class CanvasDrawList {
public:
    /// Appends this frame's UI to list (the caller clears it).
    static void Build(Draw2DList& list);
};

}  // namespace Engine::UI
