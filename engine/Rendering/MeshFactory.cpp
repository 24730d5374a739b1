/*
 * Generates primitive and terrain meshes and holds the height grid the terrain is read from. The
 * primitives add vertices with outward normals to a Builder, which orients and filters their
 * triangles and hands the arrays to a Mesh. Heightfield chunks bypass the Builder: their winding
 * comes from the order in which indices are written, and the overloads all end in
 * FillCoarseHeightfield. A grid's colours live in a layer behind a shared pointer, and a painter
 * can fill that layer on the first read.
 */
#include "engine/Rendering/MeshFactory.h"

#include <array>
#include <map>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/FillOnce.h"

namespace Engine {

namespace {

constexpr float TwoPi = Mathf::PI * 2.0f;

// Collects vertices and triangles; triangles are turned to face where their vertex normals point,
// so every primitive winds clockwise from outside without hand-checking each fan.
struct Builder {
    // Add extends the three vertex arrays together, so one index is good for all of them.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n.normalized());
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // The vertices must have been added already, since both their positions and normals are read.
    // The order of a, b and c is free, because the normals decide which way the triangle faces.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product's length is twice the area, so this drops triangles with an area below
        // about 5e-8. The pole and cap code relies on it to remove collapsed triangles.
        if (face.sqrMagnitude() < 1e-14f) return;  // degenerate: nothing to draw
        Vector3 n = normals[a] + normals[b] + normals[c];
        // Swapping two corners reverses the winding without moving the triangle.
        if (Vector3::Dot(face, n) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // The corners must run around the outline in either direction; a crossed order would make the
    // two halves overlap.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // Moves the arrays out, so a Builder yields one mesh. Everything goes into sub-mesh 0.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// A flat face: centre, outward normal, the face's up axis and half sizes along right and up.
void AddFace(Builder& b, Vector3 centre, Vector3 normal, Vector3 up, float halfRight, float halfUp) {
    // For a face with normal -z and up +y this gives +x, which is to the right for someone looking
    // at the face, so the texture is not mirrored.
    Vector3 right = Vector3::Cross(normal, up);
    uint32_t bl = b.Add(centre - right * halfRight - up * halfUp, normal, {0, 0});
    uint32_t tl = b.Add(centre - right * halfRight + up * halfUp, normal, {0, 1});
    uint32_t tr = b.Add(centre + right * halfRight + up * halfUp, normal, {1, 1});
    uint32_t br = b.Add(centre + right * halfRight - up * halfUp, normal, {1, 0});
    b.Quad(bl, tl, tr, br);
}

// Rings of a round shape about y: each ring is (latitude angle in radians, vertical offset).
// Poles (latitude +-pi/2) get one fan instead of a ring of coincident points.
void AddLatLong(Builder& b, float radius, int segments, const std::vector<std::pair<float, float>>& rings,
                float totalHeight) {
    // The ring before this one; it is empty on the first pass, when there is nothing to join yet.
    std::vector<uint32_t> prev;
    for (size_t j = 0; j < rings.size(); ++j) {
        auto [lat, offset] = rings[j];
        float y = Mathf::Sin(lat) * radius + offset;
        // Height mapped to 0..1 for a shape centred on y = 0: with a total height of 2, y = 0.5
        // gives 0.75. A shape without height gets the middle of the texture.
        float v = totalHeight > 0.0f ? Mathf::Clamp01(y / totalHeight + 0.5f) : 0.5f;
        std::vector<uint32_t> ring;
        // One point more than there are segments: the last repeats the first position with u = 1,
        // so the texture does not run backwards across the final segment.
        for (int i = 0; i <= segments; ++i) {
            float lon = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
            Vector3 n{Mathf::Cos(lat) * Mathf::Cos(lon), Mathf::Sin(lat), Mathf::Cos(lat) * Mathf::Sin(lon)};
            // At a pole the cosine is rounding noise rather than exactly zero, so the normal is
            // set straight up or down.
            if (Mathf::Abs(Mathf::Cos(lat)) < 1e-6f) n = {0.0f, Mathf::Sign(Mathf::Sin(lat)), 0.0f};
            Vector2 uv{static_cast<float>(i) / static_cast<float>(segments), v};
            ring.push_back(b.Add(n * radius + Vector3{0.0f, offset, 0.0f}, n, uv));
        }
        if (!prev.empty()) {
            for (int i = 0; i < segments; ++i) {
                // At a pole one side of this quad shrinks to a point. Tri drops the collapsed
                // half, and the halves that remain form the fan.
                b.Quad(prev[i], ring[i], ring[i + 1], prev[i + 1]);
            }
        }
        prev = std::move(ring);
    }
}

// Gives latitudeSegments + 1 rings with both ends included. latitudeSegments must be at least 1,
// or t divides zero by zero; Sphere and Capsule pass 2 or more.
std::vector<std::pair<float, float>> LatitudeRings(int latitudeSegments, float fromLat, float toLat,
                                                   float offset) {
    std::vector<std::pair<float, float>> rings;
    for (int j = 0; j <= latitudeSegments; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(latitudeSegments);
        rings.emplace_back(Mathf::LerpUnclamped(fromLat, toLat, t), offset);
    }
    return rings;
}

// The cap has vertices of its own even where its rim meets the side, because the two need
// different normals for a hard edge.
void AddCap(Builder& b, float radius, float y, Vector3 normal, int segments) {
    uint32_t centre = b.Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    for (int i = 0; i <= segments; ++i) {
        float a = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
        float c = Mathf::Cos(a), s = Mathf::Sin(a);
        // Maps the disc onto a circle inside the texture square: the rim point at angle 0 gets (1,
        // 0.5).
        rim.push_back(b.Add({c * radius, y, s * radius}, normal, {0.5f + c * 0.5f, 0.5f + s * 0.5f}));
    }
    // The same order serves top and bottom caps, since Tri turns the triangles towards the normal.
    for (int i = 0; i < segments; ++i) b.Tri(centre, rim[i], rim[i + 1]);
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Cube(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    // Four vertices per face, 24 in all, so that normals and uvs stay separate at the edges. The
    // side faces take h.z as their half width because their right axis runs along z.
    AddFace(b, {0, 0, -h.z}, Vector3::back(), Vector3::up(), h.x, h.y);
    AddFace(b, {0, 0, h.z}, Vector3::forward(), Vector3::up(), h.x, h.y);
    AddFace(b, {-h.x, 0, 0}, Vector3::left(), Vector3::up(), h.z, h.y);
    AddFace(b, {h.x, 0, 0}, Vector3::right(), Vector3::up(), h.z, h.y);
    AddFace(b, {0, h.y, 0}, Vector3::up(), Vector3::forward(), h.x, h.z);
    AddFace(b, {0, -h.y, 0}, Vector3::down(), Vector3::forward(), h.x, h.z);
    return b.Build("Cube");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    // Three segments around and two from pole to pole are the fewest that enclose a volume.
    longitudeSegments = Mathf::Max(longitudeSegments, 3);
    latitudeSegments = Mathf::Max(latitudeSegments, 2);
    Builder b;
    AddLatLong(b, radius, longitudeSegments,
               LatitudeRings(latitudeSegments, -Mathf::PI * 0.5f, Mathf::PI * 0.5f, 0.0f), radius * 2.0f);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> MeshFactory::IcoSphere(float radius, int subdivisions) {
    // A subdivision makes four faces out of one: 20 at level 0, 80 at level 1 and 81,920 at level
    // 6, so the cap limits the size of the mesh.
    subdivisions = Mathf::Clamp(subdivisions, 0, 6);
    // The golden ratio; the twelve points built from it are the corners of a regular icosahedron.
    const float t = (1.0f + Mathf::Sqrt(5.0f)) * 0.5f;
    std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& p : points) p = p.normalized();
    std::vector<std::array<uint32_t, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        // New for every level, because the edges of the level before have all been split and do
        // not come up again.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto mid = [&](uint32_t a, uint32_t c) {
            // Sorted, so edge (3, 7) and edge (7, 3) find the same entry and the two faces on that
            // edge share one midpoint.
            auto key = std::minmax(a, c);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            // Normalizing pushes the midpoint out onto the unit sphere; left on the flat edge,
            // subdividing would not make the shape any rounder.
            points.push_back(((points[a] + points[c]) * 0.5f).normalized());
            auto index = static_cast<uint32_t>(points.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::array<uint32_t, 3>> next;
        next.reserve(faces.size() * 4);
        for (const auto& f : faces) {
            // The midpoints cut the face into three corner triangles and a middle one, which keep
            // the parent's winding.
            uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    Builder b;
    for (const Vector3& p : points) {
        // Longitude and latitude scaled to 0..1: the point (0, 0, 1) has an angle of a quarter
        // turn and gets u = 0.75, v = 0.5. The clamp keeps a y that rounding put just above 1
        // inside the domain of Asin.
        Vector2 uv{0.5f + Mathf::Atan2(p.z, p.x) / TwoPi,
                   0.5f + Mathf::Asin(Mathf::Clamp(p.y, -1.0f, 1.0f)) / Mathf::PI};
        b.Add(p * radius, p, uv);
    }
    for (const auto& f : faces) b.Tri(f[0], f[1], f[2]);
    return b.Build("IcoSphere");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments, bool smooth) {
    segments = Mathf::Max(segments, 3);
    Builder b;
    float hy = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = TwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vector3 d0{Mathf::Cos(a0), 0.0f, Mathf::Sin(a0)};
        Vector3 d1{Mathf::Cos(a1), 0.0f, Mathf::Sin(a1)};
        Vector3 n0 = d0, n1 = d1;
        // Flat sides use the direction of the middle of the side. With six segments the first one
        // spans 0 to 60 degrees and its normal points to 30.
        if (!smooth) n0 = n1 = (d0 + d1).normalized();
        float u0 = static_cast<float>(i) / static_cast<float>(segments);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // Each segment adds its own four vertices, so flat sides need not share normals with their
        // neighbours. When smooth, neighbours compute the same normal at the common edge and no
        // crease shows.
        uint32_t bl = b.Add(d0 * radius + Vector3{0, -hy, 0}, n0, {u0, 0});
        uint32_t tl = b.Add(d0 * radius + Vector3{0, hy, 0}, n0, {u0, 1});
        uint32_t tr = b.Add(d1 * radius + Vector3{0, hy, 0}, n1, {u1, 1});
        uint32_t br = b.Add(d1 * radius + Vector3{0, -hy, 0}, n1, {u1, 0});
        b.Quad(bl, tl, tr, br);
    }
    AddCap(b, radius, hy, Vector3::up(), segments);
    AddCap(b, radius, -hy, Vector3::down(), segments);
    return b.Build(smooth ? "Cylinder" : "Prism");
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    segments = Mathf::Max(segments, 3);
    Builder b;
    float hy = height * 0.5f;
    float slant = Mathf::Sqrt(height * height + radius * radius);
    // The side normal is the slope turned by a right angle. Radius 3 and height 4 give a slant of
    // 5, so the normal is 0.8 outward and 0.6 up. A cone of no size gets a horizontal normal
    // instead of a division by zero.
    float ny = slant > 0.0f ? radius / slant : 0.0f;
    float nr = slant > 0.0f ? height / slant : 1.0f;
    for (int i = 0; i < segments; ++i) {
        float a0 = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = TwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        float am = (a0 + a1) * 0.5f;
        auto normalAt = [&](float a) { return Vector3{Mathf::Cos(a) * nr, ny, Mathf::Sin(a) * nr}; };
        float u0 = static_cast<float>(i) / static_cast<float>(segments);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        uint32_t p0 = b.Add({Mathf::Cos(a0) * radius, -hy, Mathf::Sin(a0) * radius}, normalAt(a0), {u0, 0});
        uint32_t p1 = b.Add({Mathf::Cos(a1) * radius, -hy, Mathf::Sin(a1) * radius}, normalAt(a1), {u1, 0});
        // The tip has no single normal, so every segment adds its own apex vertex facing along the
        // middle of that segment.
        uint32_t apex = b.Add({0, hy, 0}, normalAt(am), {(u0 + u1) * 0.5f, 1});
        b.Tri(p0, apex, p1);
    }
    AddCap(b, radius, -hy, Vector3::down(), segments);
    return b.Build("Cone");
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments) {
    segments = Mathf::Max(segments, 3);
    // Latitude steps per hemisphere: 16 segments give 4, and fewer than 12 give the minimum of 2.
    int half = Mathf::Max(segments / 4, 2);
    // Half the length of the straight part. Height 2 and radius 0.5 give 0.5; a height under twice
    // the radius gives 0, and the shape becomes a sphere of that radius.
    float c = Mathf::Max(height * 0.5f - radius, 0.0f);
    // The lower half ends and the upper half begins with an equator ring. When c is above 0 these
    // lie 2c apart, and joining them makes the cylinder.
    auto rings = LatitudeRings(half, -Mathf::PI * 0.5f, 0.0f, -c);
    auto upper = LatitudeRings(half, 0.0f, Mathf::PI * 0.5f, c);
    if (c <= 0.0f) upper.erase(upper.begin());  // no cylinder: do not repeat the equator
    rings.insert(rings.end(), upper.begin(), upper.end());
    Builder b;
    AddLatLong(b, radius, segments, rings, 2.0f * (c + radius));
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float length, int subdivisions) {
    subdivisions = Mathf::Max(subdivisions, 1);
    Builder b;
    // Grid points per side, one more than cells: 2 subdivisions need 3 x 3 = 9 vertices.
    int n = subdivisions + 1;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(subdivisions);
            float v = static_cast<float>(z) / static_cast<float>(subdivisions);
            b.Add({(u - 0.5f) * width, 0.0f, (v - 0.5f) * length}, Vector3::up(), {u, v});
        }
    }
    for (int z = 0; z < subdivisions; ++z) {
        for (int x = 0; x < subdivisions; ++x) {
            // Has to match the order of the Add loop, row by row along x: with n = 3, point (1, 2)
            // is vertex 7.
            auto at = [&](int xi, int zi) { return static_cast<uint32_t>(zi * n + xi); };
            b.Quad(at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z));
        }
    }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> MeshFactory::Quad(float width, float height) {
    Builder b;
    // Faces -z, so it is seen by a viewer who looks along +z.
    AddFace(b, Vector3::zero(), Vector3::back(), Vector3::up(), width * 0.5f, height * 0.5f);
    return b.Build("Quad");
}

std::shared_ptr<Mesh> MeshFactory::Torus(float majorRadius, float minorRadius, int majorSegments,
                                         int minorSegments) {
    majorSegments = Mathf::Max(majorSegments, 3);
    minorSegments = Mathf::Max(minorSegments, 3);
    Builder b;
    // Both directions repeat their first point at the end to close the texture, so a row holds
    // minorSegments + 1 vertices. at() depends on this stride.
    int stride = minorSegments + 1;
    for (int i = 0; i <= majorSegments; ++i) {
        float phi = TwoPi * static_cast<float>(i) / static_cast<float>(majorSegments);
        Vector3 dir{Mathf::Cos(phi), 0.0f, Mathf::Sin(phi)};
        for (int j = 0; j <= minorSegments; ++j) {
            float psi = TwoPi * static_cast<float>(j) / static_cast<float>(minorSegments);
            // Tube normal: at psi = 0 it points away from the torus axis, and a quarter turn later
            // straight up. The vertex lies minorRadius along it from the tube's centre.
            Vector3 n = dir * Mathf::Cos(psi) + Vector3::up() * Mathf::Sin(psi);
            b.Add(dir * majorRadius + n * minorRadius, n,
                  {static_cast<float>(i) / static_cast<float>(majorSegments),
                   static_cast<float>(j) / static_cast<float>(minorSegments)});
        }
    }
    for (int i = 0; i < majorSegments; ++i) {
        for (int j = 0; j < minorSegments; ++j) {
            auto at = [&](int a, int c) { return static_cast<uint32_t>(a * stride + c); };
            b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
    }
    return b.Build("Torus");
}

std::shared_ptr<Mesh> MeshFactory::Wedge(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    // Bottom and back faces are full rectangles.
    AddFace(b, {0, -h.y, 0}, Vector3::down(), Vector3::forward(), h.x, h.z);
    AddFace(b, {0, 0, h.z}, Vector3::forward(), Vector3::up(), h.x, h.y);
    // Slope from the front-bottom edge to the back-top edge.
    Vector3 slopeNormal = Vector3{0.0f, size.z, -size.y}.normalized();
    // The normal (0, size.z, -size.y) is at right angles to the slope's direction (0, size.y,
    // size.z): the products cancel. It points up and to the front.
    uint32_t s0 = b.Add({-h.x, -h.y, -h.z}, slopeNormal, {0, 0});
    uint32_t s1 = b.Add({-h.x, h.y, h.z}, slopeNormal, {0, 1});
    uint32_t s2 = b.Add({h.x, h.y, h.z}, slopeNormal, {1, 1});
    uint32_t s3 = b.Add({h.x, -h.y, -h.z}, slopeNormal, {1, 0});
    b.Quad(s0, s1, s2, s3);
    // Triangular sides.
    for (float sx : {-1.0f, 1.0f}) {
        Vector3 n{sx, 0.0f, 0.0f};
        uint32_t a = b.Add({sx * h.x, -h.y, -h.z}, n, {0, 0});
        uint32_t c = b.Add({sx * h.x, -h.y, h.z}, n, {1, 0});
        uint32_t d = b.Add({sx * h.x, h.y, h.z}, n, {1, 1});
        // Both sides list the corners in the same order, though they face opposite ways; Tri
        // reverses one of them.
        b.Tri(a, c, d);
    }
    return b.Build("Wedge");
}

std::shared_ptr<Mesh> MeshFactory::Heightfield(const HeightGrid& grid) {
    // A grid has one cell fewer than samples along an axis, so this covers all of it.
    return Heightfield(grid, 0, 0, grid.resolutionX - 1, grid.resolutionZ - 1);
}

std::shared_ptr<Mesh> MeshFactory::Heightfield(const HeightGrid& grid, int cellX0, int cellZ0, int cellsX,
                                               int cellsZ) {
    // With step 1 every sample of the chunk is kept, and depth 0 means no skirt.
    return CoarseHeightfield(grid, cellX0, cellZ0, cellsX, cellsZ, 1, 0.0f);
}

std::shared_ptr<Mesh> MeshFactory::CoarseHeightfield(const HeightGrid& grid, int cellX0, int cellZ0,
                                                     int cellsX, int cellsZ, int step, float skirtDepth) {
    auto mesh = std::make_shared<Mesh>("Heightfield");
    FillCoarseHeightfield(*mesh, grid, cellX0, cellZ0, cellsX, cellsZ, step, skirtDepth);
    return mesh;
}

void MeshFactory::FillCoarseHeightfield(Mesh& mesh, const HeightGrid& grid, int cellX0, int cellZ0,
                                        int cellsX, int cellsZ, int step, float skirtDepth) {
    // An invalid grid leaves the mesh as it was. This comes before the grid's colours are read, so
    // a pending painter is not run in vain.
    if (!grid.IsValid()) return;
    // The start is limited so that at least one cell remains, then the size to what is left. With
    // 5 samples the start is at most 3, and from there just 1 cell fits.
    cellX0 = Mathf::Clamp(cellX0, 0, grid.resolutionX - 2);
    cellZ0 = Mathf::Clamp(cellZ0, 0, grid.resolutionZ - 2);
    cellsX = Mathf::Clamp(cellsX, 1, grid.resolutionX - 1 - cellX0);
    cellsZ = Mathf::Clamp(cellsZ, 1, grid.resolutionZ - 1 - cellZ0);
    step = Mathf::Max(step, 1);
    // Sample columns and rows: every step cells, and always the chunk's last one.
    auto samples = [step](int first, int cells) {
        std::vector<int> at;
        // Stops before the end, which is added separately and so not twice: 10 cells at step 4
        // give offsets 0, 4, 8, 10, and at step 5 they give 0, 5, 10.
        for (int c = 0; c < cells; c += step) at.push_back(first + c);
        at.push_back(first + cells);
        return at;
    };
    const std::vector<int> xs = samples(cellX0, cellsX), zs = samples(cellZ0, cellsZ);
    const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    // Runs a pending painter. The outcome, not the presence of a painter, decides whether the mesh
    // gets colours.
    const std::vector<Color>& gridColors = grid.colors();
    const bool hasColors = !gridColors.empty();
    // Counts the surface vertices; a skirt adds more, and the arrays then grow past this.
    const size_t count = static_cast<size_t>(nx) * static_cast<size_t>(nz);
    positions.reserve(count);
    normals.reserve(count);
    uvs.reserve(count);
    if (hasColors) colors.reserve(count);
    const float cx = grid.cellX(), cz = grid.cellZ();
    auto add = [&](int gx, int gz, float drop) {
        // Positions are measured from the grid's corner, not the chunk's, so chunks of one grid
        // line up without an offset.
        positions.push_back(
            {static_cast<float>(gx) * cx, grid.HeightAt(gx, gz) - drop, static_cast<float>(gz) * cz});
        normals.push_back(grid.NormalAt(gx, gz));
        // Texture coordinates span the entire grid as well, and so run on from chunk to chunk.
        uvs.push_back({static_cast<float>(gx) / static_cast<float>(grid.resolutionX - 1),
                       static_cast<float>(gz) / static_cast<float>(grid.resolutionZ - 1)});
        if (hasColors) colors.push_back(gridColors[static_cast<size_t>(gz * grid.resolutionX + gx)]);
        return static_cast<uint32_t>(positions.size() - 1);
    };
    for (int z : zs)
        for (int x : xs) add(x, z, 0.0f);
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(nx - 1) * static_cast<size_t>(nz - 1) * 6);
    for (int z = 0; z + 1 < nz; ++z) {
        for (int x = 0; x + 1 < nx; ++x) {
            auto bl = static_cast<uint32_t>(z * nx + x);
            uint32_t br = bl + 1;
            auto tl = static_cast<uint32_t>((z + 1) * nx + x);
            uint32_t tr = tl + 1;
            // Seen from above (+z up, +x right) bl, tl, tr, br is clockwise.
            indices.insert(indices.end(), {bl, tl, tr, bl, tr, br});
        }
    }
    // Skirts: each edge walked right to left as seen from outside the chunk, so the strip
    // hanging below it faces out.
    auto skirt = [&](const std::vector<uint32_t>& edge) {
        for (size_t i = 0; i + 1 < edge.size(); ++i) {
            uint32_t a = edge[i], b = edge[i + 1];
            // Copies on purpose: add grows positions, and a reference into it could be left
            // dangling.
            Vector3 pa = positions[a], pb = positions[b];
            // Turns the position back into its grid sample, rounding away the float error. The
            // dropped vertex then takes that sample's normal, uv and colour, so the skirt is
            // shaded like the ground above it.
            uint32_t a2 = add(Mathf::RoundToInt(pa.x / cx), Mathf::RoundToInt(pa.z / cz), skirtDepth);
            uint32_t b2 = add(Mathf::RoundToInt(pb.x / cx), Mathf::RoundToInt(pb.z / cz), skirtDepth);
            // The upper edge reuses the surface's vertices; just the lower ones are new.
            indices.insert(indices.end(), {a, a2, b2, a, b2, b});
        }
    };
    // Skirts cover gaps where a neighbouring chunk uses another step and its edge passes at
    // slightly different heights.
    if (skirtDepth > 0.0f) {
        std::vector<uint32_t> south, east, north, west;
        // The four lists hold indices of surface vertices. South and east run backwards, north and
        // west forwards, which makes all four strips face outward.
        for (int x = nx - 1; x >= 0; --x) south.push_back(static_cast<uint32_t>(x));
        for (int z = nz - 1; z >= 0; --z) east.push_back(static_cast<uint32_t>(z * nx + nx - 1));
        for (int x = 0; x < nx; ++x) north.push_back(static_cast<uint32_t>((nz - 1) * nx + x));
        for (int z = 0; z < nz; ++z) west.push_back(static_cast<uint32_t>(z * nx));
        for (const auto* edge : {&south, &east, &north, &west}) skirt(*edge);
    }
    // These setters can run inside a Mesh filler, on the mesh it is given. Without grid colours,
    // those of the mesh are left alone.
    mesh.SetVertices(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetUVs(std::move(uvs));
    if (hasColors) mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(indices));
}

// Colours shared by copies of a grid, so a painter runs once for all of them. painter is set while
// paint is pending and cleared once colors holds the result.
struct HeightGrid::ColorLayer {
    FillOnce paint;
    ColorPainter painter;
    std::vector<Color> colors;
};

HeightGrid HeightGrid::Flat(int resolutionX, int resolutionZ, float sizeX, float sizeZ) {
    HeightGrid g;
    g.resolutionX = resolutionX;
    g.resolutionZ = resolutionZ;
    g.sizeX = sizeX;
    g.sizeZ = sizeZ;
    // A resolution of zero or less leaves heights empty, and IsValid then refuses the grid.
    if (resolutionX > 0 && resolutionZ > 0)
        g.heights.assign(static_cast<size_t>(resolutionX * resolutionZ), 0.0f);
    return g;
}

bool HeightGrid::IsValid() const {
    // Two samples per axis make the smallest grid with a cell; with fewer, the divisions by
    // resolution - 1 would fail.
    if (resolutionX < 2 || resolutionZ < 2 || sizeX <= 0.0f || sizeZ <= 0.0f) return false;
    size_t n = static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ);
    // A layer still to paint is painted one per sample.
    const bool coloursFit =
        !_colors || _colors->paint.pending() || _colors->colors.empty() || _colors->colors.size() == n;
    return heights.size() == n && coloursFit;
}

// The painter gets the grid that asks first, and its result then serves the other copies too. The
// reference points into the layer, so it lasts as long as some grid still holds that layer.
const std::vector<Color>& HeightGrid::colors() const {
    static const std::vector<Color> none;
    if (!_colors) return none;
    ColorLayer& layer = *_colors;
    layer.paint.Run([&] {
        std::vector<Color> painted = layer.painter(*this);
        // A wrong count is dropped whole, because colours are looked up by sample index and a
        // short list would be read past its end.
        if (!painted.empty() && painted.size() != heights.size()) {
            Debug::LogWarning("[HeightGrid] the colour painter gave " + std::to_string(painted.size()) +
                              " colours for " + std::to_string(heights.size()) + " samples; left white");
            painted.clear();
        }
        layer.colors = std::move(painted);
        // Lets go of whatever the painter captured.
        layer.painter = nullptr;
    });
    return layer.colors;
}

// Answers without painting, so a pending painter counts as colours even if it turns out to give
// none.
bool HeightGrid::hasColors() const {
    return _colors && (_colors->paint.pending() || !_colors->colors.empty());
}

void HeightGrid::SetColors(std::vector<Color> colors) {
    // A new layer: copies made before keep theirs.
    _colors = std::make_shared<ColorLayer>();
    // The count is not checked here; IsValid compares it with the resolution.
    _colors->colors = std::move(colors);
}

void HeightGrid::SetColorPainter(ColorPainter painter) {
    _colors = std::make_shared<ColorLayer>();
    const bool pending = static_cast<bool>(painter);
    // A null painter leaves a layer with nothing pending and no colours, which clears the colours
    // the grid had.
    _colors->paint.Reset(pending, [&] { _colors->painter = std::move(painter); });
}

// Outside coordinates read the nearest edge sample, which lets NormalAt ask for neighbours past
// the border. Samples are stored row by row along x.
float HeightGrid::HeightAt(int x, int z) const {
    x = Mathf::Clamp(x, 0, resolutionX - 1);
    z = Mathf::Clamp(z, 0, resolutionZ - 1);
    return heights[static_cast<size_t>(z * resolutionX + x)];
}

float HeightGrid::SampleHeight(float localX, float localZ) const {
    if (!IsValid()) return 0.0f;
    // Position in cells from the grid's corner; points beyond the border take the height at the
    // border.
    float fx = Mathf::Clamp(localX / cellX(), 0.0f, static_cast<float>(resolutionX - 1));
    float fz = Mathf::Clamp(localZ / cellZ(), 0.0f, static_cast<float>(resolutionZ - 1));
    // On the far edge the last full cell is used: with 5 samples fx = 4 gives x0 = 3 and tx = 1,
    // so x0 + 1 is still a sample.
    int x0 = Mathf::Min(Mathf::FloorToInt(fx), resolutionX - 2);
    int z0 = Mathf::Min(Mathf::FloorToInt(fz), resolutionZ - 2);
    float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    float h0 = Mathf::LerpUnclamped(HeightAt(x0, z0), HeightAt(x0 + 1, z0), tx);
    float h1 = Mathf::LerpUnclamped(HeightAt(x0, z0 + 1), HeightAt(x0 + 1, z0 + 1), tx);
    // Blends along x on both rows, then along z: rows (0, 2) and (4, 6) with tx = 0.25 and tz =
    // 0.5 give 0.5 and 4.5, then 2.5. Inside a cell this can differ a little from the two flat
    // triangles that are drawn.
    return Mathf::LerpUnclamped(h0, h1, tz);
}

// x and z must lie in a grid with at least two samples per axis; just outside it the divisor
// becomes zero.
Vector3 HeightGrid::NormalAt(int x, int z) const {
    // Slope from the neighbours on both sides. The divisor counts the cells really spanned, 2
    // inside and 1 at the border, where one neighbour is the sample itself, so border slopes are
    // not halved.
    float dx = (HeightAt(x + 1, z) - HeightAt(x - 1, z)) /
               (cellX() * static_cast<float>(Mathf::Min(x + 1, resolutionX - 1) - Mathf::Max(x - 1, 0)));
    float dz = (HeightAt(x, z + 1) - HeightAt(x, z - 1)) /
               (cellZ() * static_cast<float>(Mathf::Min(z + 1, resolutionZ - 1) - Mathf::Max(z - 1, 0)));
    // Steeper ground tips the normal further downhill: a rise of 1 per unit along x gives (-1, 1,
    // 0) before normalizing.
    return Vector3{-dx, 1.0f, -dz}.normalized();
}

}  // namespace Engine
