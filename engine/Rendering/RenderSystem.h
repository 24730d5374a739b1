#pragma once
// The render system: once installed with a backend, it draws every frame in the frame loop's
// Render phase (order DrawOrder): it gathers the drawn renderers, the particle systems, the sun
// (the first enabled directional Light, else RenderSettings::sun), the enabled cameras and the 2D
// overlay, and hands them to the pipeline. The window installs it with the OpenGL backend, a
// headless run with the null backend; without it nothing is gathered or drawn.
//
// The 2D layer: systems of the Render phase with an order below DrawOrder (the UI canvas) add
// their shapes to overlay(); it is drawn over every camera and emptied after each frame.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/Subscription.h"
#include "engine/Rendering/RenderPipeline.h"

namespace Engine {

class RenderSystem {
public:
    static constexpr int DrawOrder = 1000;

    /// Starts drawing through backend every frame (replacing a previous backend).
    static void Install(std::unique_ptr<RenderBackend> backend);
    /// Stops drawing and drops the backend (before its graphics context goes).
    static void Uninstall();
    static bool installed();
    /// Null while not installed.
    static RenderPipeline* pipeline();
    /// True when a backend is installed that takes bare frames only (a headless run): looks-only
    /// work (draw data, rope swings) can be skipped or left until something draws.
    static bool drawsNothing();

    /// Where the game screen sits in the window; also sets the Screen size.
    static void SetFrameTarget(const FrameTarget& target);
    static const FrameTarget& frameTarget();

    /// The 2D shapes of this frame.
    static Draw2DList& overlay();
    /// The scene of the coming frame, for draws issued outside renderers (Graphics); null while
    /// not installed.
    static RenderScene* pendingScene();

    /// Content drawn every frame besides the scene's renderers (debug drawing, the render demo):
    /// called while gathering, with the scene and the cameras of the frame; removed with the token.
    using Contributor = std::function<void(RenderScene& scene, std::vector<CameraDraw>& cameras)>;
    static Subscription AddContributor(Contributor contributor);

    /// Gathers and draws one frame now (what the Render phase runs).
    static void RenderFrame();
    /// Gathers the frame's content without drawing it.
    static void Gather(RenderScene& scene, std::vector<CameraDraw>& cameras);
    /// Counters of the last frame drawn.
    static const RenderStats& stats();
};

}  // namespace Engine
