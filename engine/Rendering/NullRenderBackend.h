#pragma once

#include <cstdint>
#include <unordered_map>
// The backend of headless runs: takes every frame, counts what a real backend would draw, calls
// no graphics API and needs no display.

#include "engine/Rendering/RenderBackend.h"

namespace Engine {

class NullRenderBackend final : public RenderBackend {
public:
    void BeginFrame(const FrameTarget& target) override;
    void DrawCamera(const CameraPass& pass) override;
    void DrawOverlay(const Draw2DList& overlay) override;
    void EndFrame() override {}
    bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) override;
    const RenderStats& stats() const override { return _stats; }
    bool drawsPixels() const override { return false; }

    int framesBegun() const { return _frames; }

private:
    RenderStats _stats;
    /// Meshes seen, with the version last "uploaded" (what a GPU backend would send again).
    std::unordered_map<const Mesh*, uint64_t> _uploaded;
    std::unordered_map<const GraphicsBuffer*, uint64_t> _uploadedBuffers;
    int _frames = 0;
};

}  // namespace Engine
