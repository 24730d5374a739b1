#pragma once
// TerrainDataCloner: deep copies of terrain data, so that run-time changes to one level's terrain
// (its heights, detail layers, trees) never reach the data other terrains share.

#include <memory>

namespace Engine {
class TerrainData;
}

namespace Game::Utils::Others {

class TerrainDataCloner {
public:
    /// A new data object owning copies of the heightmap, size, detail layers, tree instances and
    /// seed; null for no data.
    static std::shared_ptr<Engine::TerrainData> Clone(const Engine::TerrainData* terrainData);
};

}  // namespace Game::Utils::Others
