#pragma once
// Procedural meshes: the primitives scenes are built from and the terrain's heightfield. All are
// centred on the origin unless noted, with unit-length normals, uvs in [0, 1] and white vertex
// colours left empty. Round shapes take a segment count (clamped to a sensible minimum).

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Rendering/Mesh.h"

namespace Engine {

/// Heights of a terrain on a regular grid: sample (x, z) sits at (x * cellX, heights[z * resolutionX + x],
/// z * cellZ) from the terrain's corner, so the terrain spans +x and +z from its origin.
struct HeightGrid {
    int resolutionX = 0;
    int resolutionZ = 0;
    /// Metres, row-major by z.
    std::vector<float> heights;
    /// Full extent in metres along x and z.
    float sizeX = 0.0f;
    float sizeZ = 0.0f;

    /// Paints a colour layer from the finished grid: one colour per sample, row-major by z.
    using ColorPainter = std::function<std::vector<Color>(const HeightGrid& grid)>;
    /// Detail colour layer, one per sample (splat-like tint read by the vertex colour); may be
    /// empty. A painted layer paints itself on its first read, from the heights of the grid read,
    /// so a run that draws nothing never pays for it; any thread may read it first.
    const std::vector<Color>& colors() const;
    /// Whether the grid has a colour layer (painted yet or not), without painting it.
    bool hasColors() const;
    void SetColors(std::vector<Color> colors);
    /// Colours painted on the first read; copies of the grid made after this share the layer
    /// (and paint it once), so set it once the heights are final.
    void SetColorPainter(ColorPainter painter);

    /// An all-zero grid of the given sample counts and size.
    static HeightGrid Flat(int resolutionX, int resolutionZ, float sizeX, float sizeZ);
    bool IsValid() const;
    float cellX() const { return resolutionX > 1 ? sizeX / static_cast<float>(resolutionX - 1) : 0.0f; }
    float cellZ() const { return resolutionZ > 1 ? sizeZ / static_cast<float>(resolutionZ - 1) : 0.0f; }
    /// Height of a sample, indices clamped to the grid.
    float HeightAt(int x, int z) const;
    float& HeightRef(int x, int z) { return heights[static_cast<size_t>(z * resolutionX + x)]; }
    /// Bilinear height at a local position (metres from the corner), clamped to the grid.
    float SampleHeight(float localX, float localZ) const;
    /// Unit normal at a sample from central differences.
    Vector3 NormalAt(int x, int z) const;

private:
    struct ColorLayer;
    std::shared_ptr<ColorLayer> _colors;
};

class MeshFactory {
public:
    /// Box of the given full edge lengths, one flat face per side (24 vertices).
    static std::shared_ptr<Mesh> Cube(Vector3 size = Vector3::one());
    /// Latitude-longitude sphere.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 24,
                                        int latitudeSegments = 16);
    /// Subdivided icosahedron: even triangles, no poles.
    static std::shared_ptr<Mesh> IcoSphere(float radius = 0.5f, int subdivisions = 2);
    /// Upright cylinder (axis y) of full height, capped; smooth sides or flat facets (a prism).
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                          bool smooth = true);
    /// Flat-faceted upright prism with sides faces (3 for a triangular prism).
    static std::shared_ptr<Mesh> Prism(int sides = 3, float radius = 0.5f, float height = 1.0f) {
        return Cylinder(radius, height, sides, false);
    }
    /// Upright cone (axis y): base at -height/2, apex at +height/2, capped.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// Upright capsule (axis y) of full height (caps included); height below 2 * radius reads as a sphere.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// Flat ground facing +y in the xz plane, subdivided into cells along each side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float length = 10.0f, int subdivisions = 1);
    /// Upright quad in the xy plane facing -z (towards a default camera looking +z).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    /// Ring around the y axis: majorRadius to the tube's centre, minorRadius of the tube.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 1.0f, float minorRadius = 0.25f,
                                       int majorSegments = 32, int minorSegments = 12);
    /// Ramp in the unit box scaled by size: full bottom, full back face at +z, slope rising to +z.
    static std::shared_ptr<Mesh> Wedge(Vector3 size = Vector3::one());
    /// The whole heightfield, or the cells [cellX0, cellX0 + cellsX) x [cellZ0, cellZ0 + cellsZ) of it
    /// (a chunk, in the terrain's local frame), with the grid's colours as vertex colours.
    /// An invalid grid gives an empty mesh.
    static std::shared_ptr<Mesh> Heightfield(const HeightGrid& grid);
    static std::shared_ptr<Mesh> Heightfield(const HeightGrid& grid, int cellX0, int cellZ0, int cellsX,
                                             int cellsZ);
    /// The same chunk sampled every step cells (its far edges still on the chunk's last samples),
    /// with a skirt hanging skirtDepth metres below each edge that hides the cracks against a
    /// finer neighbour: the stand-in of a far terrain chunk.
    static std::shared_ptr<Mesh> CoarseHeightfield(const HeightGrid& grid, int cellX0, int cellZ0, int cellsX,
                                                   int cellsZ, int step, float skirtDepth);
    /// The same, written into a mesh made beforehand. It touches that mesh and reads the grid
    /// only, so several chunks can be filled at once on different threads (the meshes are made
    /// on one thread first, which keeps their ids in a fixed order).
    static void FillCoarseHeightfield(Mesh& mesh, const HeightGrid& grid, int cellX0, int cellZ0, int cellsX,
                                      int cellsZ, int step, float skirtDepth);
};

}  // namespace Engine
