#pragma once
// Terrain: a heightfield drawn in chunks, with the data it is made of (TerrainData: the height
// grid and its size, detail layers such as grass density, tree instances). Switching the
// heightmap drawing off hides the chunks and leaves the collider alone; the detail distance is
// how far detail (grass) is drawn, 0 for none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFactory.h"

namespace Engine {

class MeshRenderer;

struct TreeInstance {
    /// Local position as fractions of the terrain's size (0-1 on each axis).
    Vector3 position;
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    int prototypeIndex = 0;
};

/// A density layer over the terrain (grass, flowers): resolution x resolution cells, 0-255 each.
struct DetailLayer {
    std::string name;
    int resolution = 0;
    std::vector<uint8_t> density;
};

class TerrainData {
public:
    HeightGrid heightmap;
    /// Width (x), height range (y) and length (z) in metres.
    Vector3 size;
    std::vector<DetailLayer> detailLayers;
    std::vector<TreeInstance> treeInstances;
    /// The seed the terrain was made from (detail that is scattered uses it too).
    int seed = 0;

    int heightmapResolutionX() const { return heightmap.resolutionX; }
    int heightmapResolutionZ() const { return heightmap.resolutionZ; }
};

class Terrain : public Clonable<Terrain, Behaviour> {
public:
    std::shared_ptr<TerrainData> terrainData;
    std::shared_ptr<Material> materialTemplate;
    /// The drawn chunks (each a mesh renderer under the terrain).
    std::vector<Ref<MeshRenderer>> chunks;
    float detailObjectDistance = 80.0f;

    bool drawHeightmap() const { return _drawHeightmap; }
    void SetDrawHeightmap(bool draw);

private:
    bool _drawHeightmap = true;
};

}  // namespace Engine
