// Procedural instanced draws: the instance records stay in a GPU buffer uploaded once (per
// version), and each draw is one call whose counts come from the draw's five arguments (GL 3.3
// has no indirect draw, so they are read on the CPU side). A software renderer runs its vertex
// stage once per instance, which for thousands of three-vertex blades costs more than the
// blades; so while it fits, the draw is written out once into a plain vertex buffer instead.

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/Core/Debug.h"
#include "engine/Rendering/GL/GlGpuResources.h"
#include "engine/Rendering/GL/GlRenderBackend.h"
#include "engine/Rendering/GraphicsBuffer.h"
#include "engine/Rendering/Shader.h"

namespace Engine {

namespace {

constexpr GLsizei MeshStride = 12 * sizeof(float);  // position, normal, uv, colour
/// Record fields the grass program reads: position (3 floats), size (2), colour blend (1).
constexpr size_t RecordFloats = 6;
constexpr GLsizei FlatStride = (3 + RecordFloats) * sizeof(float);
/// Past this many written-out vertices (about 36 MB) the draw stays instanced.
constexpr size_t FlatVertexLimit = size_t{1} << 20;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// First vertex and vertex count of the written-out blades within distance of z along z (all of
/// them without a distance).
std::pair<GLint, GLsizei> FlatRange(const std::vector<float>& sortedZ, GLsizei perInstance, GLsizei all,
                                    float z, float distance) {
    if (distance <= 0.0f || perInstance <= 0 || sortedZ.empty()) return {0, all};
    auto lo = std::lower_bound(sortedZ.begin(), sortedZ.end(), z - distance);
    auto hi = std::upper_bound(lo, sortedZ.end(), z + distance);
    return {static_cast<GLint>(lo - sortedZ.begin()) * perInstance,
            static_cast<GLsizei>(hi - lo) * perInstance};
}

}  // namespace

GlRenderBackend::BufferGpu* GlRenderBackend::PrepareInstances(const GraphicsBuffer& records, const Mesh& mesh,
                                                              MeshGpu& meshGpu) {
    auto* gpu = dynamic_cast<BufferGpu*>(records.gpuResource());
    if (gpu != nullptr && gpu->life.lock() == _life && gpu->version == records.version() &&
        gpu->mesh == &mesh && gpu->meshVbo == meshGpu.vbo)
        return gpu;
    if (gpu == nullptr || gpu->life.lock() != _life) {
        auto fresh = std::make_unique<BufferGpu>();
        fresh->life = _life;
        glGenBuffers(1, &fresh->vbo);
        glGenVertexArrays(1, &fresh->vao);
        gpu = fresh.get();
        records.SetGpuResource(std::move(fresh));
    }
    if (gpu->version != records.version()) {
        ++_stats.uploads;
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.bytes().size()),
                     records.bytes().empty() ? nullptr : records.bytes().data(), GL_STATIC_DRAW);
        gpu->version = records.version();
    }
    // The vertex array reads the mesh's vertices and the records as instance data:
    // position (12 bytes), size (8) and colour blend (4).
    gpu->mesh = &mesh;
    gpu->meshVbo = meshGpu.vbo;
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, meshGpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshGpu.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, MeshStride, Offset(0));
    auto stride = static_cast<GLsizei>(records.stride());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    const GLint sizes[] = {3, 2, 1};
    size_t offset = 0;
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, sizes[i], GL_FLOAT, GL_FALSE, stride, Offset(offset));
        glVertexAttribDivisor(4 + i, 1);
        offset += static_cast<size_t>(sizes[i]) * sizeof(float);
    }
    glBindVertexArray(0);
    return gpu;
}

bool GlRenderBackend::FlattenInstances(const GraphicsBuffer& records, const Mesh& mesh, BufferGpu& gpu,
                                       uint32_t firstIndex, uint32_t indexCount, int baseVertex,
                                       uint32_t instances, int submesh) {
    std::array<uint32_t, 4> range{firstIndex, indexCount, static_cast<uint32_t>(baseVertex), instances};
    if (gpu.flatVao != 0 && gpu.flatRecordsVersion == records.version() && gpu.flatMesh == &mesh &&
        gpu.flatMeshVersion == mesh.version() && gpu.flatRange == range)
        return gpu.flatVertices > 0;
    gpu.flatRecordsVersion = records.version();
    gpu.flatMesh = &mesh;
    gpu.flatMeshVersion = mesh.version();
    gpu.flatRange = range;
    gpu.flatVertices = 0;
    gpu.flatVerticesPerInstance = 0;
    gpu.flatZ.clear();
    size_t total = static_cast<size_t>(indexCount) * instances;
    if (total == 0 || total > FlatVertexLimit) return false;
    const auto& indices = mesh.GetTriangles(submesh);
    const auto& positions = mesh.vertices();
    for (uint32_t k = 0; k < indexCount; ++k) {
        int64_t v = static_cast<int64_t>(indices[firstIndex + k]) + baseVertex;
        if (v < 0 || v >= static_cast<int64_t>(positions.size())) return false;
    }
    ++_stats.uploads;
    std::vector<float> data;
    data.reserve(total * (3 + RecordFloats));
    const std::byte* bytes = records.bytes().data();
    const auto stride = static_cast<size_t>(records.stride());
    // Written in the order of their z (the course runs along z), so the blades near a camera
    // are one run of the buffer.
    std::vector<std::pair<float, uint32_t>> order(instances);
    for (uint32_t i = 0; i < instances; ++i) {
        float record[RecordFloats];
        std::memcpy(record, bytes + i * stride, sizeof record);
        order[i] = {record[2], i};
    }
    std::stable_sort(order.begin(), order.end());
    gpu.flatZ.resize(instances);
    for (uint32_t n = 0; n < instances; ++n) {
        uint32_t i = order[n].second;
        gpu.flatZ[n] = order[n].first;
        float record[RecordFloats];
        std::memcpy(record, bytes + i * stride, sizeof record);
        for (uint32_t k = 0; k < indexCount; ++k) {
            const Vector3& p = positions[static_cast<size_t>(indices[firstIndex + k] + baseVertex)];
            data.insert(data.end(), {p.x, p.y, p.z});
            data.insert(data.end(), record, record + RecordFloats);
        }
    }
    if (gpu.flatVao == 0) glGenVertexArrays(1, &gpu.flatVao);
    if (gpu.flatVbo == 0) glGenBuffers(1, &gpu.flatVbo);
    glBindVertexArray(gpu.flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.flatVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, FlatStride, Offset(0));
    const GLint sizes[] = {3, 2, 1};
    size_t offset = 3 * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(4 + a);
        glVertexAttribPointer(4 + a, sizes[a], GL_FLOAT, GL_FALSE, FlatStride, Offset(offset));
        glVertexAttribDivisor(4 + a, 0);
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(0);
    gpu.flatVertices = static_cast<GLsizei>(total);
    gpu.flatVerticesPerInstance = static_cast<GLsizei>(indexCount);
    return true;
}

void GlRenderBackend::DrawProcedural(const CameraPass& pass) {
    if (pass.procedural.empty()) return;
    const FrameLighting& l = pass.lighting;
    // Each grass program used is set up for the pass once.
    std::array<bool, 2> programReady{};
    const float distance = Mathf::Max(QualitySettings::grassDrawDistance, 0.0f);
    const bool shadowsReady = pass.shadows && _shadowFbo != 0;
    for (const ProceduralDraw* draw : pass.procedural) {
        const Material& m = *draw->material;
        const GraphicsBuffer* records = m.GetBuffer("positionBuffer");
        if (m.shader != "Grass" || records == nullptr || records->stride() < 24) continue;
        std::array<uint32_t, 5> args = draw->Arguments();
        if (args[0] == 0 || args[1] == 0) continue;
        MeshGpu* meshGpu = Prepare(*draw->mesh);
        if (meshGpu == nullptr || draw->submesh >= static_cast<int>(meshGpu->submeshCount.size())) continue;
        BufferGpu* gpu = PrepareInstances(*records, *draw->mesh, *meshGpu);
        const size_t shadowed = shadowsReady && draw->receiveShadows ? 1 : 0;
        GlProgram& p = _grassPrograms[shadowed];
        p.Use();
        if (!programReady[shadowed]) {
            programReady[shadowed] = true;
            p.Set("uViewProj", pass.view.worldToClipMatrix());
            p.Set("uCameraPos", pass.view.position);
            Vector3 sunColor = l.sun.enabled
                                   ? Vector3(l.sun.color.r, l.sun.color.g, l.sun.color.b) * l.sun.intensity
                                   : Vector3::zero();
            p.Set("uSunDirection", l.sun.direction);
            p.Set("uSunColor", sunColor);
            p.SetRgb("uAmbientSky", l.ambientSky);
            p.Set("uTime", Shader::GetGlobalVector("_Time").x);
            p.Set("uPlanePosition", Shader::GetGlobalVector("_PlanePosition"));
            SetFog(p, pass);
            p.Set("uShadowMatrix", pass.worldToShadow);
            p.Set("uShadowStrength", Mathf::Clamp01(l.sun.shadowStrength));
            p.Set("uShadowTexel",
                  _shadowResolution > 0 ? 1.0f / static_cast<float>(_shadowResolution) : 0.0f);
            p.Set("uShadowMap", 1);
            // Blades shrink away over the last fifth of the draw distance rather than pop.
            p.Set("uGrassFade", distance > 0.0f ? Vector2(distance * 0.8f, distance) : Vector2(0.0f, 0.0f));
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, shadowsReady ? _shadowSampled : 0);
            glActiveTexture(GL_TEXTURE0);
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glDisable(GL_CULL_FACE);  // blades are seen from both sides
        }
        p.SetRgb("uHealthyColor", m.GetColor("_HealthyColor"));
        p.SetRgb("uDryColor", m.GetColor("_DryColor"));
        p.Set("uWindSpeed", m.GetFloat("_WindSpeed"));
        p.Set("uWindTrailParams", m.GetVector("_WindTrailParams"));
        // The arguments' index range lies within the sub-mesh's indices.
        size_t submeshStart = meshGpu->submeshOffset[static_cast<size_t>(draw->submesh)];
        auto available = static_cast<uint32_t>(meshGpu->submeshCount[static_cast<size_t>(draw->submesh)]);
        if (args[2] >= available) continue;
        uint32_t count = std::min(args[0], available - args[2]);
        uint32_t instances = std::min(args[1], static_cast<uint32_t>(records->count()));
        // args[2] counts from the sub-mesh's first index, as the sub-mesh's own list does.
        if (FlattenInstances(*records, *draw->mesh, *gpu, args[2], count, static_cast<int>(args[3]),
                             instances, draw->submesh)) {
            glBindVertexArray(gpu->flatVao);
            auto [first, vertices] = FlatRange(gpu->flatZ, gpu->flatVerticesPerInstance, gpu->flatVertices,
                                               pass.view.position.z, distance);
            if (vertices > 0) glDrawArrays(GL_TRIANGLES, first, vertices);
        } else {
            glBindVertexArray(gpu->vao);
            glDrawElementsInstancedBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                              Offset(submeshStart + args[2] * sizeof(uint32_t)),
                                              static_cast<GLsizei>(instances), static_cast<GLint>(args[3]));
        }
        ++_stats.drawCalls;
        ++_stats.batches;
        _stats.instances += static_cast<int>(instances);
        _stats.triangles += static_cast<int>(count / 3 * instances);
    }
    glBindVertexArray(0);
}

}  // namespace Engine
