#pragma once
// Turns a RenderScene into drawing for each camera: culls by layer mask and frustum, groups the
// same mesh and material into instanced batches, sorts transparent things back to front, fits the
// sun's shadow map around the camera's view, and hands the result to its backend. The renderer
// holds no graphics API state; swap the backend to draw to a window or to nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Rendering/RenderBackend.h"
#include "engine/Rendering/RenderScene.h"

namespace Engine {

class RenderPipeline {
public:
    explicit RenderPipeline(std::unique_ptr<RenderBackend> backend);

    /// Draws one frame: every camera in depth order (ties keep their order), then the overlay.
    void Render(const RenderScene& scene, std::vector<CameraDraw> cameras, const FrameTarget& target);

    /// Culled, batched and sorted content of one camera.
    static CameraPass BuildPass(const RenderScene& scene, const CameraDraw& camera,
                                RenderStats* counters = nullptr);
    /// World to shadow-clip matrix of a map covering distance metres of the camera's view, its
    /// centre snapped to whole texels so shadows do not crawl as the camera moves.
    static Matrix4x4 ShadowMatrix(const CameraView& view, Vector3 sunDirection, float distance,
                                  int resolution);

    RenderBackend& backend() { return *_backend; }
    /// Counters of the last frame (the backend's draw counts and the renderer's culling counts).
    const RenderStats& stats() const { return _stats; }

private:
    std::unique_ptr<RenderBackend> _backend;
    RenderStats _stats;
};

}  // namespace Engine
