/*
 * Holds the edits, queries and derived data of a mesh whose arrays may not exist yet. Methods here
 * that read or change vertex data or index lists call Fill first, so a pending filler runs before
 * its result is used or overwritten; Clear instead drops the filler. Edits of that data end in
 * Touch, which raises the version. New vertices bring fresh bounds with them, while normals are
 * recomputed on request.
 */
#include "engine/Rendering/Mesh.h"

#include "engine/Math/Mathf.h"

namespace Engine {

namespace {

// Numbering starts at 1, which leaves 0, the default of _id, to scratch meshes.
uint32_t NextMeshId() {
    static uint32_t next = 1;
    return next++;
}

// GetTriangles returns a reference, so its out-of-range case needs an empty list that outlives the
// call.
const std::vector<uint32_t>& EmptyIndices() {
    static const std::vector<uint32_t> empty;
    return empty;
}

}  // namespace

Mesh::Mesh() : _subMeshes(1), _id(NextMeshId()) {}

// Takes no number from NextMeshId. The one empty sub-mesh matches what an ordinary new mesh starts
// with.
Mesh::Mesh(Scratch) : _subMeshes(1) {}

Mesh::Mesh(std::string n) : Mesh() {
    name = std::move(n);
}

Mesh::~Mesh() = default;

// Fills first, so the clone gets finished data rather than the filler. The LOD link is not carried
// over, and the clone's version starts again at 1.
std::shared_ptr<Mesh> Mesh::Clone() const {
    Fill();
    auto copy = std::make_shared<Mesh>(name);
    copy->_vertices = _vertices;
    copy->_normals = _normals;
    copy->_uvs = _uvs;
    copy->_colors = _colors;
    copy->_subMeshes = _subMeshes;
    copy->_bounds = _bounds;
    copy->indexFormat = indexFormat;
    return copy;
}

void Mesh::SetFiller(Filler filler) {
    // Read before the lambda moves filler away, because a moved-from std::function is in an
    // unspecified state.
    const bool pending = static_cast<bool>(filler);
    _fill.Reset(pending, [&] { _filler = std::move(filler); });
}

void Mesh::RunFiller() const {
    // Written into a scratch mesh, then taken over whole: readers see all of it or wait.
    Mesh made{Scratch{}};
    _filler(made);
    // Releases whatever the filler captured.
    _filler = nullptr;
    auto& self = const_cast<Mesh&>(*this);
    // Members are assigned directly because the public setters would call Fill again from inside
    // the fill.
    self._vertices = std::move(made._vertices);
    self._normals = std::move(made._normals);
    self._uvs = std::move(made._uvs);
    self._colors = std::move(made._colors);
    self._subMeshes = std::move(made._subMeshes);
    self._bounds = made._bounds;
    self.indexFormat = made.indexFormat;
    self.Touch();
}

void Mesh::SetLod(std::shared_ptr<const Mesh> coarser, float pixels) {
    // A mesh standing in for itself would never end the walk down the chain.
    if (coarser.get() == this) coarser.reset();
    _lod = std::move(coarser);
    _lodPixels = _lod ? Mathf::Max(pixels, 0.0f) : 0.0f;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    Fill();
    _vertices = std::move(vertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    Fill();
    _normals = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    Fill();
    _uvs = std::move(uvs);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    Fill();
    _colors = std::move(colors);
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles, int submesh) {
    Fill();
    if (submesh < 0) submesh = 0;
    // Setting sub-mesh 3 on a mesh that has one grows the list to four and leaves 1 and 2 empty.
    if (submesh >= subMeshCount()) _subMeshes.resize(static_cast<size_t>(submesh) + 1);
    _subMeshes[static_cast<size_t>(submesh)] = std::move(triangles);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    Fill();
    // Shrinking drops the index lists past count; zero or less still leaves one sub-mesh.
    _subMeshes.resize(static_cast<size_t>(count < 1 ? 1 : count));
    Touch();
}

void Mesh::Clear() {
    // Discards a pending filler without running it, since its data would be thrown away at once.
    SetFiller(nullptr);
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _subMeshes.assign(1, {});
    _bounds = Bounds();
    Touch();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    Fill();
    if (submesh < 0 || submesh >= subMeshCount()) return EmptyIndices();
    return _subMeshes[static_cast<size_t>(submesh)];
}

int Mesh::triangleCount() const {
    Fill();
    size_t n = 0;
    // Divided per sub-mesh, so leftovers do not add up across lists: 4 and 5 indices give 1 + 1 =
    // 2 triangles, not 3.
    for (const auto& s : _subMeshes) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateBounds() {
    Fill();
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Seeded with a real vertex, so the box of a mesh far from the origin is not stretched to
    // include zero.
    Vector3 mn = _vertices.front(), mx = _vertices.front();
    for (const Vector3& v : _vertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    _bounds.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    Fill();
    std::vector<Vector3> n(_vertices.size(), Vector3::zero());
    for (const auto& tris : _subMeshes) {
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // Triangles with an index out of range are passed over here; Validate is what reports
            // them.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // Cross product length is twice the area: larger faces weigh more.
            Vector3 f = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    }
    for (Vector3& v : n) {
        // A vertex in no triangle, or one whose faces cancel out, has no direction of its own and
        // gets up.
        Vector3 u = v.normalized();
        v = u.sqrMagnitude() > 0.0f ? u : Vector3::up();
    }
    _normals = std::move(n);
    Touch();
}

// Stops at the first mismatch. On success reason keeps whatever it held before.
bool Mesh::Validate(std::string* reason) const {
    Fill();
    auto fail = [&](const char* why) {
        if (reason != nullptr) *reason = why;
        return false;
    };
    size_t count = _vertices.size();
    if (!_normals.empty() && _normals.size() != count) return fail("normal count differs from vertex count");
    if (!_uvs.empty() && _uvs.size() != count) return fail("uv count differs from vertex count");
    if (!_colors.empty() && _colors.size() != count) return fail("colour count differs from vertex count");
    for (const auto& tris : _subMeshes) {
        if (tris.size() % 3 != 0) return fail("index count is not a multiple of three");
        for (uint32_t i : tris) {
            if (i >= count) return fail("index out of range");
        }
    }
    return true;
}

// Const, so buffers can be attached to a mesh held as const; the resource held before is
// destroyed.
void Mesh::SetGpuResource(std::unique_ptr<GpuResource> resource) const {
    _gpu = std::move(resource);
}

}  // namespace Engine
