#pragma once
// Triangle mesh data in local space: positions, normals, uvs, vertex colours and one index list
// per sub-mesh. Front faces wind clockwise seen from outside (the left-handed convention), so the
// face normal of (a, b, c) is Cross(b - a, c - a). The data stays on the CPU; the drawing backend
// uploads it the first time it draws the mesh and again after every change (version()).
// Meshes are shared by renderers through std::shared_ptr. A filled mesh knows how to make its
// data and makes it only when something first reads it (an upload, a bounds or vertex read), so
// meshes a headless run never draws cost nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/FillOnce.h"
#include "engine/Math/Bounds.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Rendering/GpuResource.h"

namespace Engine {

enum class IndexFormat { UInt16, UInt32 };

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// A copy of the CPU data under a new identity (no GPU state).
    std::shared_ptr<Mesh> Clone() const;

    /// Writes a mesh's data (through the setters of the mesh it is given).
    using Filler = std::function<void(Mesh& mesh)>;
    /// Leaves the data to filler, run once on the first read of anything the data decides
    /// (whichever thread asks first); the mesh keeps its id. A null filler fills nothing.
    void SetFiller(Filler filler);
    /// Runs a pending filler now (nothing when there is none).
    void Fill() const {
        _fill.Run([this] { RunFiller(); });
    }
    /// False while a filler has not run yet.
    bool filled() const { return !_fill.pending(); }

    std::string name;
    /// Width of the indices the mesh needs: 16-bit meshes have at most 65,535 vertices.
    IndexFormat indexFormat = IndexFormat::UInt32;

    void SetVertices(std::vector<Vector3> vertices);
    /// Same count as the vertices, or empty (the backend then uses up).
    void SetNormals(std::vector<Vector3> normals);
    /// Same count as the vertices, or empty.
    void SetUVs(std::vector<Vector2> uvs);
    /// Same count as the vertices, or empty (white).
    void SetColors(std::vector<Color> colors);
    /// Index triples of sub-mesh submesh (created on demand); recomputes nothing else.
    void SetTriangles(std::vector<uint32_t> triangles, int submesh = 0);
    void SetSubMeshCount(int count);
    /// Drops every vertex attribute and index list.
    void Clear();

    const std::vector<Vector3>& vertices() const { return Filled()._vertices; }
    const std::vector<Vector3>& normals() const { return Filled()._normals; }
    const std::vector<Vector2>& uv() const { return Filled()._uvs; }
    const std::vector<Color>& colors() const { return Filled()._colors; }
    const std::vector<uint32_t>& GetTriangles(int submesh = 0) const;
    int subMeshCount() const { return static_cast<int>(Filled()._subMeshes.size()); }
    int vertexCount() const { return static_cast<int>(Filled()._vertices.size()); }
    /// Triangles over every sub-mesh.
    int triangleCount() const;

    /// Local-space box around the vertices; kept up to date by SetVertices.
    const Bounds& bounds() const { return Filled()._bounds; }
    void RecalculateBounds();
    /// Smooth normals: area-weighted face normals summed at each vertex.
    void RecalculateNormals();

    /// False (with the reason) when attribute counts disagree or an index is out of range;
    /// the backend then skips the mesh.
    bool Validate(std::string* reason = nullptr) const;

    /// Grows with every change of the data.
    uint64_t version() const { return Filled()._version; }
    /// Unique per mesh for the process run; gives batches a stable order.
    uint32_t id() const { return _id; }

    /// A coarser stand-in drawn in this mesh's place wherever the mesh would stand fewer than
    /// pixels tall on the screen (it may have a coarser one of its own). Null clears it.
    void SetLod(std::shared_ptr<const Mesh> coarser, float pixels);
    const Mesh* lod() const { return _lod.get(); }
    float lodPixels() const { return _lodPixels; }

    /// The backend's buffers for this mesh; null until first drawn.
    GpuResource* gpuResource() const { return _gpu.get(); }
    void SetGpuResource(std::unique_ptr<GpuResource> resource) const;

private:
    /// A mesh without an id that a filler writes into.
    struct Scratch {};
    explicit Mesh(Scratch);
    const Mesh& Filled() const {
        Fill();
        return *this;
    }
    void RunFiller() const;
    void Touch() { ++_version; }

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<std::vector<uint32_t>> _subMeshes;
    Bounds _bounds;
    uint64_t _version = 1;
    uint32_t _id = 0;
    mutable std::unique_ptr<GpuResource> _gpu;
    std::shared_ptr<const Mesh> _lod;
    float _lodPixels = 0.0f;
    mutable Filler _filler;
    FillOnce _fill;
};

}  // namespace Engine
