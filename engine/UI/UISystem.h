#pragma once
// Hooks the UI into the frame loop (installed on first use, kept across engine resets):
//   PreUpdate:  the current event system turns this frame's input into pointer events;
//   LateUpdate (late): root canvases follow the screen size, pending layouts are rebuilt and
//               selectables re-check what their canvas groups allow;
//   Render:     the canvases are drawn into the render system's 2D overlay (when the render
//               system is installed) or into a target set here; before the renderer draws.

#include "engine/Core/Subscription.h"

namespace Engine {
class Draw2DList;
}

namespace Engine::UI {

class UISystem {
public:
    static void EnsureInstalled();
    /// A 2D list the Render phase fills each frame instead of the render system's overlay
    /// (null: back to the overlay). Without either, layout and events still run.
    static void SetDrawTarget(Draw2DList* target);
    static Draw2DList* drawTarget();
    /// What the LateUpdate hook does, callable directly (tests, the benchmark).
    static void UpdateCanvases();

    /// Order of the hooks inside their phases (after the camera rig in LateUpdate, before the
    /// render system's draw in Render).
    static constexpr int LateUpdateOrder = 1000;
    static constexpr int RenderOrder = -100;
};

}  // namespace Engine::UI
