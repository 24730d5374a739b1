#pragma once
// The GPU objects of the OpenGL backend's assets (shared by its source files): a mesh's vertex
// array and buffers, a texture, a graphics buffer's instance data with the vertex array that
// draws a mesh with it.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Rendering/GL/GlRenderBackend.h"
#include "engine/Rendering/GpuResource.h"

namespace Engine {

struct GlRenderBackend::MeshGpu final : GpuResource {
    std::weak_ptr<int> life;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<size_t> submeshOffset;  // bytes into the index buffer
    std::vector<GLsizei> submeshCount;
    bool valid = false;
    ~MeshGpu() override {
        if (life.expired()) return;  // the context took them with it
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct GlRenderBackend::TextureGpu final : GpuResource {
    std::weak_ptr<int> life;
    GLuint id = 0;
    ~TextureGpu() override {
        if (!life.expired()) glDeleteTextures(1, &id);
    }
};

struct GlRenderBackend::BufferGpu final : GpuResource {
    std::weak_ptr<int> life;
    GLuint vbo = 0;
    GLuint vao = 0;
    /// The mesh (and its upload) the vertex array reads its vertices from.
    const Mesh* mesh = nullptr;
    GLuint meshVbo = 0;
    /// The same draw written out vertex by vertex (see FlattenInstances), and what it was built from.
    GLuint flatVbo = 0;
    GLuint flatVao = 0;
    GLsizei flatVertices = 0;
    uint64_t flatRecordsVersion = 0;
    uint64_t flatMeshVersion = 0;
    const Mesh* flatMesh = nullptr;
    std::array<uint32_t, 4> flatRange{};
    /// Vertices per instance written out, and the instances' z in the (ascending) order written:
    /// a draw distance draws one contiguous run of them.
    GLsizei flatVerticesPerInstance = 0;
    std::vector<float> flatZ;
    ~BufferGpu() override {
        if (life.expired()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        if (flatVao != 0) glDeleteVertexArrays(1, &flatVao);
        if (flatVbo != 0) glDeleteBuffers(1, &flatVbo);
    }
};

}  // namespace Engine
