/*
 * Draws a terrain's grass in tiles, each one indirect instanced draw, and answers height queries.
 * The first Update that finds cameras and a renderer that draws calls BuildDetailTiles, which
 * takes the blades from a store shared by the whole process when its recorded inputs match, and
 * otherwise has ScatterDetail fill that store anew. Each tile then gets its own material and draw
 * arguments, and later Updates just pick the tiles near a camera.
 */
#include "engine/Rendering/Terrain.h"

#include <array>
#include <span>

#include "engine/Core/Transform.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Graphics.h"
#include "engine/Rendering/GraphicsBuffer.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/TerrainDetail.h"

namespace Engine {

// One draw's worth of blades. The blade buffer is shared with the scatter store, so it outlives a
// refill of that store; the arguments and material belong to this tile.
struct Terrain::DetailTile {
    Bounds bounds;
    std::shared_ptr<GraphicsBuffer> blades;
    GraphicsBuffer arguments{1, 5 * static_cast<int>(sizeof(uint32_t))};
    std::shared_ptr<Material> material;
};

// The detail tiles and the built flag keep their defaults, and so does the planted list: were it
// copied, PlantTrees on the copy would destroy the original's trees.
Terrain::Terrain(const Terrain& other)
    : Clonable(other),
      terrainData(other.terrainData),
      materialTemplate(other.materialTemplate),
      chunks(other.chunks),
      detailObjectDistance(other.detailObjectDistance),
      detailMesh(other.detailMesh),
      detailMaterial(other.detailMaterial),
      _drawHeightmap(other._drawHeightmap) {}

// Defined here because DetailTile is complete here and not in the header, and destroying the
// vector of unique_ptr needs the complete type.
Terrain::Terrain() = default;
Terrain::~Terrain() = default;

namespace {

/// The blades of the last detail layer scattered, tile by tile, with everything the scatter read:
/// every attempt reloads its level, and the same ground scatters the same blades, so a reload
/// takes them instead of scattering again. The buffers are never written after they are filled.
struct ScatteredDetail {
    HeightGrid heightmap;
    Vector3 size, origin;
    int seed = 0;
    int resolution = 0;
    std::vector<uint8_t> density;
    float minWidth = 0.0f, maxWidth = 0.0f, minHeight = 0.0f, maxHeight = 0.0f;
    struct Tile {
        Bounds bounds;
        std::shared_ptr<GraphicsBuffer> blades;
    };
    std::vector<Tile> tiles;

    // Reads entry 0 of both lists, so the caller must have checked that they are not empty. The
    // short values are compared before the long arrays. Colours are left out on purpose: they are
    // set on the tile materials and do not change the scatter.
    bool Matches(const TerrainData& data, Vector3 at) const {
        const DetailLayer& layer = data.detailLayers[0];
        const DetailPrototype& p = data.detailPrototypes[0];
        return seed == data.seed && origin == at && size == data.size && resolution == layer.resolution &&
               minWidth == p.minWidth && maxWidth == p.maxWidth && minHeight == p.minHeight &&
               maxHeight == p.maxHeight && density == layer.density &&
               heightmap.resolutionX == data.heightmap.resolutionX &&
               heightmap.resolutionZ == data.heightmap.resolutionZ &&
               heightmap.sizeX == data.heightmap.sizeX && heightmap.sizeZ == data.heightmap.sizeZ &&
               heightmap.heights == data.heightmap.heights;
    }
};

/// Scatters the terrain's first detail layer into out, tile by tile (false: nothing to scatter).
bool ScatterDetail(const Terrain& terrain, ScatteredDetail& out, Vector3 origin) {
    const TerrainData* terrainData = terrain.terrainData.get();
    constexpr int kDetailTileCells = Terrain::kDetailTileCells;
    out = {};
    const DetailLayer& layer = terrainData->detailLayers[0];
    const int r = layer.resolution;
    // The whole layer once, then each blade to the tile of its cell.
    std::vector<GrassBlade> blades;
    // A stream started afresh from the seed makes the blades independent of what else has drawn
    // random numbers.
    RandomStream random(terrainData->seed);
    // On failure out stays reset with resolution 0, which cannot match a layer that
    // BuildDetailTiles accepts.
    if (!TerrainDetail::Scatter(terrain, 0, random, {}, blades)) return false;
    // Rounds up so that leftover cells get a tile: 100 cells give (100 + 31) / 32 = 4 tiles per
    // side, the last one 4 cells wide.
    const int tiles = (r + kDetailTileCells - 1) / kDetailTileCells;
    std::vector<std::vector<GrassBlade>> perTile(static_cast<size_t>(tiles) * static_cast<size_t>(tiles));
    const Vector3 size = terrainData->size;
    for (const GrassBlade& b : blades) {
        // Recovers the cell from the world position: 141 m into a 200 m terrain of 100 cells is
        // cell 70, in tile 70 / 32 = 2. The clamp keeps a blade that rounding puts on the far edge
        // inside the last cell.
        int j = Mathf::Clamp(static_cast<int>((b.position.x - origin.x) / size.x * static_cast<float>(r)), 0,
                             r - 1);
        int i = Mathf::Clamp(static_cast<int>((b.position.z - origin.z) / size.z * static_cast<float>(r)), 0,
                             r - 1);
        perTile[static_cast<size_t>(i / kDetailTileCells) * static_cast<size_t>(tiles) +
                static_cast<size_t>(j / kDetailTileCells)]
            .push_back(b);
    }
    const DetailPrototype& prototype = terrainData->detailPrototypes[0];
    for (auto& list : perTile) {
        if (list.empty()) continue;
        ScatteredDetail::Tile tile;
        Vector3 lo = list.front().position, hi = lo;
        for (const GrassBlade& b : list) {
            lo = Vector3::Min(lo, b.position);
            hi = Vector3::Max(hi, b.position);
        }
        // Positions are the feet of the blades, so the top is raised by the tallest blade
        // possible. The 2 m added to the size below leave 1 m of margin on each side.
        hi.y += prototype.maxHeight;
        tile.bounds = Bounds((lo + hi) * 0.5f, hi - lo + Vector3{2.0f, 2.0f, 2.0f});
        tile.blades = std::make_shared<GraphicsBuffer>(static_cast<int>(list.size()),
                                                       static_cast<int>(sizeof(GrassBlade)));
        tile.blades->SetData(std::span<const GrassBlade>(list));
        out.tiles.push_back(std::move(tile));
    }
    out.heightmap = terrainData->heightmap;
    out.heightmap.SetColors({});  // the scatter reads heights only
    out.size = size;
    out.origin = origin;
    out.seed = terrainData->seed;
    out.resolution = r;
    // A copy of the cells, so that a later edit of the layer in place no longer matches and is
    // scattered again by the next build.
    out.density = layer.density;
    out.minWidth = prototype.minWidth;
    out.maxWidth = prototype.maxWidth;
    out.minHeight = prototype.minHeight;
    out.maxHeight = prototype.maxHeight;
    return true;
}

// Holds a single result: two differing terrains built in turn replace each other's blades here,
// while tiles already built keep their buffers alive.
ScatteredDetail& LastScattered() {
    static ScatteredDetail last;
    return last;
}

}  // namespace

void Terrain::BuildDetailTiles() {
    // Set before the checks, so a terrain with nothing to grow is not tried again every frame.
    _detailBuilt = true;
    _detailTiles.clear();
    if (!terrainData || terrainData->detailLayers.empty() || terrainData->detailPrototypes.empty() ||
        !detailMesh || !detailMaterial)
        return;
    const DetailLayer& layer = terrainData->detailLayers[0];
    const int r = layer.resolution;
    if (r <= 0 || layer.density.size() < static_cast<size_t>(r) * static_cast<size_t>(r)) return;
    const Vector3 origin = transform()->position();
    ScatteredDetail& scattered = LastScattered();
    if (!scattered.Matches(*terrainData, origin) && !ScatterDetail(*this, scattered, origin)) return;
    const DetailPrototype& prototype = terrainData->detailPrototypes[0];
    const auto indexCount = static_cast<uint32_t>(detailMesh->GetTriangles(0).size());
    for (const ScatteredDetail::Tile& kept : scattered.tiles) {
        auto tile = std::make_unique<DetailTile>();
        tile->bounds = kept.bounds;
        tile->blades = kept.blades;
        // The standard indirect layout: index count, instance count, then start index, base vertex
        // and start instance, all zero. A mesh of 6 indices with 500 blades gives {6, 500, 0, 0,
        // 0}.
        std::array<uint32_t, 5> args{indexCount, static_cast<uint32_t>(kept.blades->count()), 0u, 0u, 0u};
        tile->arguments.SetData(std::span<const uint32_t>(args));
        // Each tile needs its own material, since the blade buffer is bound to it; with a shared
        // one every tile would draw the blades bound last.
        tile->material = detailMaterial->Clone();
        tile->material->SetBuffer("positionBuffer", tile->blades);
        tile->material->SetColor("_HealthyColor", prototype.healthyColor);
        tile->material->SetColor("_DryColor", prototype.dryColor);
        _detailTiles.push_back(std::move(tile));
    }
}

void Terrain::Update() {
    _detailTilesDrawn = 0;
    if (!_drawHeightmap || detailObjectDistance <= 0.0f || !detailMesh) return;
    const std::vector<Camera*>& cameras = Camera::allCameras();
    // A run that draws nothing (headless) neither scatters nor sends blades.
    if (cameras.empty() || RenderSystem::drawsNothing()) return;
    if (!_detailBuilt) BuildDetailTiles();
    // Near any camera that draws: a level's prewarm camera sweeping the course sends every tile
    // along it to the renderer before the flight needs it.
    float reach = detailObjectDistance * detailObjectDistance;
    // Distances are compared squared, so 80 m becomes 6400, and are measured to the tile's box, so
    // a tile is drawn whole once its nearest part is in reach. Several cameras near one tile still
    // submit it once.
    for (const auto& tile : _detailTiles) {
        bool near = false;
        for (const Camera* camera : cameras)
            near = near || ((camera->cullingMask & 1u) != 0 &&
                            tile->bounds.SqrDistance(camera->transform()->position()) <= reach);
        if (!near) continue;
        Graphics::DrawMeshInstancedIndirect(*detailMesh, 0, *tile->material, tile->bounds, tile->arguments);
        ++_detailTilesDrawn;
    }
}

// Only the terrain's position is taken into account, not its rotation or scale. With the origin at
// (10, 5, 20), the point x 13, z 24 reads the grid at (3, 4), and a height of 2 there returns 7.
// Without data the ground is level at the origin's y.
float Terrain::SampleHeight(Vector3 worldPosition) const {
    Vector3 origin = transform()->position();
    if (!terrainData) return origin.y;
    return origin.y +
           terrainData->heightmap.SampleHeight(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

// Grass goes with the chunks, because Update returns early while the flag is off. Chunks whose
// reference is empty are skipped.
void Terrain::SetDrawHeightmap(bool draw) {
    _drawHeightmap = draw;
    for (const auto& chunk : chunks)
        if (MeshRenderer* r = chunk.get()) r->SetEnabled(draw);
}

}  // namespace Engine
