/*
 * Turns a grid of instance counts into blade records, cell by cell, with rows along z. Random
 * values are taken from the caller's stream in a fixed order, so equal data, settings and stream
 * state give equal blades.
 */
#include "engine/Rendering/TerrainDetail.h"

#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Rendering/Terrain.h"

namespace Engine {

bool TerrainDetail::Scatter(const Terrain& terrain, int layerIndex, RandomStream& random,
                            const DetailScatterSettings& settings, std::vector<GrassBlade>& out) {
    const TerrainData* data = terrain.terrainData.get();
    if (data == nullptr || layerIndex < 0 || layerIndex >= static_cast<int>(data->detailLayers.size()) ||
        layerIndex >= static_cast<int>(data->detailPrototypes.size()))
        return false;
    const DetailLayer& layer = data->detailLayers[static_cast<size_t>(layerIndex)];
    const DetailPrototype& prototype = data->detailPrototypes[static_cast<size_t>(layerIndex)];
    const int r = layer.resolution;
    // Guards the indexing below; entries beyond r * r are ignored.
    if (r <= 0 || layer.density.size() < static_cast<size_t>(r) * static_cast<size_t>(r)) return false;
    const Vector3 size = data->size;
    const Vector3 origin = terrain.transform()->position();
    const auto cells = static_cast<float>(r);
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j < r; ++j) {
            int count =
                layer.density[static_cast<size_t>(i) * static_cast<size_t>(r) + static_cast<size_t>(j)];
            for (int k = 0; k < count; ++k) {
                float u = random.value();
                float v = random.value();
                // With size.x 200, r 100, j 70 and u 0.5 the blade stands 141 m from the origin.
                float x = origin.x + size.x * (u + static_cast<float>(j)) / cells;
                float z = origin.z + size.z * (v + static_cast<float>(i)) / cells;
                // Tests world x and z, not offsets from the terrain. A blade dropped here has used
                // two random values, so pruning also changes the blades that follow.
                if (settings.prune && (z < settings.minZ || std::fabs(x) > settings.halfWidthX)) continue;
                if (settings.instanceDensity < 1.0f && random.value() > settings.instanceDensity) continue;
                GrassBlade blade;
                // SampleHeight already includes the origin's y, so nothing is added to it.
                blade.position = {x, terrain.SampleHeight({x, 0.0f, z}), z};
                blade.size.x =
                    prototype.minWidth + (prototype.maxWidth - prototype.minWidth) * random.value();
                blade.size.y =
                    prototype.minHeight + (prototype.maxHeight - prototype.minHeight) * random.value();
                blade.colorLerp = random.value();
                out.push_back(blade);
            }
        }
    }
    return true;
}

}  // namespace Engine
