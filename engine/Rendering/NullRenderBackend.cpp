/*
 * Tallies the work of a frame instead of drawing it. BeginFrame zeroes the counts, then each
 * DrawCamera and DrawOverlay adds to them, so the stats hold the sum over the frame's cameras and
 * 2D layer. The maps of seen meshes and buffers outlive the frame, which is why an unchanged mesh
 * counts as an upload only once.
 */
#include "engine/Rendering/NullRenderBackend.h"

namespace Engine {

void NullRenderBackend::BeginFrame(const FrameTarget&) {
    _stats = RenderStats();
    ++_frames;
}

void NullRenderBackend::DrawCamera(const CameraPass& pass) {
    auto count = [this](const std::vector<MeshBatch>& batches, bool shadow) {
        for (const MeshBatch& b : batches) {
            if (b.mesh == nullptr || b.instances.empty()) continue;
            // A mesh goes up with its coarser stand-ins, as the GL backend does.
            for (const Mesh* m = b.mesh; m != nullptr; m = m->lod()) {
                // try_emplace leaves an existing entry alone, so it still holds the version last
                // counted. A mesh first met at version 3 counts one upload, then none until its
                // version changes.
                auto [it, fresh] = _uploaded.try_emplace(m, m->version());
                if (fresh || it->second != m->version()) {
                    ++_stats.uploads;
                    it->second = m->version();
                }
            }
            ++_stats.drawCalls;
            // Shadow casters add uploads and draw calls but stay out of batches, instances and
            // triangles, which cover the camera's own passes only.
            if (shadow) {
                ++_stats.shadowDrawCalls;
                continue;
            }
            ++_stats.batches;
            _stats.instances += static_cast<int>(b.instances.size());
            _stats.triangles +=
                static_cast<int>(b.mesh->GetTriangles(b.submesh).size() / 3 * b.instances.size());
        }
    };
    if (pass.shadows) count(pass.shadowCasters, true);
    count(pass.opaque, false);
    count(pass.transparent, false);
    for (const ProceduralDraw* p : pass.procedural) {
        // The counts read args[0] as indices per instance and args[1] as instances: 36 and 10 give
        // 120 triangles. With either at zero the draw is skipped before its buffer can count as an
        // upload.
        std::array<uint32_t, 5> args = p->Arguments();
        if (args[0] == 0 || args[1] == 0) continue;
        const GraphicsBuffer* records = p->material->GetBuffer("positionBuffer");
        if (records != nullptr) {
            auto [it, fresh] = _uploadedBuffers.try_emplace(records, records->version());
            if (fresh || it->second != records->version()) {
                ++_stats.uploads;
                it->second = records->version();
            }
        }
        ++_stats.drawCalls;
        ++_stats.batches;
        _stats.instances += static_cast<int>(args[1]);
        _stats.triangles += static_cast<int>(args[0] / 3 * args[1]);
    }
    if (pass.clearFlags == CameraClearFlags::Skybox) ++_stats.drawCalls;
    for (const ParticleDraw* p : pass.particles) {
        if (p->instances.empty()) continue;
        ++_stats.drawCalls;
        _stats.particles += static_cast<int>(p->instances.size());
    }
    _stats.drawCalls += static_cast<int>(pass.ribbons.size());
}

void NullRenderBackend::DrawOverlay(const Draw2DList& overlay) {
    overlay.Build(_vertices, _indices, _batches);
    _stats.overlayBatches += static_cast<int>(_batches.size());
    _stats.drawCalls += static_cast<int>(_batches.size());
}

bool NullRenderBackend::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) {
    pixels.clear();
    width = height = 0;
    return false;
}

}  // namespace Engine
