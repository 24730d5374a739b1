#pragma once
// Terrain: a heightfield drawn in chunks, with the data it is made of (TerrainData: the height
// grid and its size, detail layers such as grass density, tree instances). Switching the
// heightmap drawing off hides the chunks and leaves the collider alone; the detail distance is
// how far detail (grass) is drawn, 0 for none. Trees are the terrain's own too: each tree instance
// is planted as a copy of its prototype, and stays when the heightmap drawing is off.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFactory.h"

namespace Engine {

class MeshRenderer;

class GameObject;

struct TreeInstance {
    /// Local position as fractions of the terrain's size (0-1 on each axis).
    Vector3 position;
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    /// Turn about the vertical axis, radians.
    float rotation = 0.0f;
    /// Multiplies the "_Color" of the prototype's tinted parts (leaves vary from tree to tree).
    Color color = Color::white();
    int prototypeIndex = 0;
};

/// What tree instances are copies of: a scene object kept inactive (its copies are activated).
struct TreePrototype {
    Ref<GameObject> prefab;
};

/// What a detail layer grows: blade sizes in metres and the colours between which blades vary.
struct DetailPrototype {
    float minWidth = 0.2f;
    float maxWidth = 0.4f;
    float minHeight = 0.5f;
    float maxHeight = 1.0f;
    Color healthyColor = Color::white();
    Color dryColor = Color::white();
};

/// A density layer over the terrain (grass, flowers): resolution x resolution cells, each the
/// number of instances it grows (0-255); cell rows run along z.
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
    /// One per detail layer, same index.
    std::vector<DetailPrototype> detailPrototypes;
    std::vector<TreePrototype> treePrototypes;
    std::vector<TreeInstance> treeInstances;
    /// The seed the terrain was made from (detail that is scattered uses it too).
    int seed = 0;

    int heightmapResolutionX() const { return heightmap.resolutionX; }
    int heightmapResolutionZ() const { return heightmap.resolutionZ; }
};

class Terrain : public Clonable<Terrain, Behaviour> {
public:
    /// Detail cells per side of one detail tile (one draw).
    static constexpr int kDetailTileCells = 32;

    Terrain();
    /// A copy shares the data and builds its own detail tiles.
    Terrain(const Terrain& other);
    ~Terrain() override;

    std::shared_ptr<TerrainData> terrainData;
    std::shared_ptr<Material> materialTemplate;
    /// The drawn chunks (each a mesh renderer under the terrain).
    std::vector<Ref<MeshRenderer>> chunks;
    /// Metres from a camera that sees layer 0 within which detail layer 0 is drawn; 0 draws none.
    float detailObjectDistance = 80.0f;
    /// What layer 0's instances are drawn with (a "Grass" material); none: no detail drawn.
    std::shared_ptr<Mesh> detailMesh;
    std::shared_ptr<Material> detailMaterial;

    /// Detail tiles drawn in the last frame (tests).
    int detailTilesDrawn() const { return _detailTilesDrawn; }

    /// World height of the ground at a world position's x and z (bilinear, clamped to the grid).
    float SampleHeight(Vector3 worldPosition) const;

    /// Plants the tree instances: one copy of its prototype each (colliders included) under the
    /// child "Trees", replacing those planted before. Instances of a missing prototype are skipped.
    void PlantTrees();
    /// World position of a tree instance's foot: position + size x its normalised position.
    Vector3 TreeWorldPosition(const TreeInstance& tree) const;
    /// The copies planted by PlantTrees.
    const std::vector<Ref<GameObject>>& plantedTrees() const { return _plantedTrees; }

    bool drawHeightmap() const { return _drawHeightmap; }
    void SetDrawHeightmap(bool draw);

protected:
    /// Draws the detail tiles near the cameras.
    void Update() override;

private:
    struct DetailTile;
    /// Scatters layer 0 into tiles once, from the terrain's seed.
    void BuildDetailTiles();

    bool _drawHeightmap = true;
    bool _detailBuilt = false;
    int _detailTilesDrawn = 0;
    std::vector<std::unique_ptr<DetailTile>> _detailTiles;
    std::vector<Ref<GameObject>> _plantedTrees;
};

}  // namespace Engine
