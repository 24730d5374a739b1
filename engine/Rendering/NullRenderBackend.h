#pragma once
// The backend without a display: takes every frame and calls no graphics API. By default it
// counts what a real backend would draw and upload (tests and benchmarks read those counts);
// a headless game run, where nobody reads them, has it take bare frames, so a frame costs the
// game's logic and not the drawing no one sees.

#include <cstdint>
#include <unordered_map>

#include "engine/Rendering/RenderBackend.h"

namespace Engine {

class NullRenderBackend final : public RenderBackend {
public:
    enum class Content {
        /// Culled, batched content of every camera and the 2D layer, counted as a GPU would.
        Counted,
        /// Frames begun and ended, nothing gathered (a headless game run).
        FramesOnly,
    };
    explicit NullRenderBackend(Content content = Content::Counted) : _content(content) {}

    void BeginFrame(const FrameTarget& target) override;
    void DrawCamera(const CameraPass& pass) override;
    void DrawOverlay(const Draw2DList& overlay) override;
    void EndFrame() override {}
    bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) override;
    const RenderStats& stats() const override { return _stats; }
    bool drawsPixels() const override { return false; }
    bool takesFrameContent() const override { return _content == Content::Counted; }

    int framesBegun() const { return _frames; }

private:
    Content _content;
    RenderStats _stats;
    /// Meshes seen, with the version last "uploaded" (what a GPU backend would send again).
    std::unordered_map<const Mesh*, uint64_t> _uploaded;
    std::unordered_map<const GraphicsBuffer*, uint64_t> _uploadedBuffers;
    int _frames = 0;
    // The 2D layer's batches, rebuilt each frame into the same buffers.
    std::vector<BatchVertex2D> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch2D> _batches;
};

}  // namespace Engine
