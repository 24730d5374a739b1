#include "Game/Utils/Others/TerrainDataCloner.h"

#include "engine/Rendering/Terrain.h"

namespace Game::Utils::Others {

std::shared_ptr<Engine::TerrainData> TerrainDataCloner::Clone(const Engine::TerrainData* terrainData) {
    if (terrainData == nullptr) return nullptr;
    // Every member is a value (grids and lists of plain records), so a copy shares nothing.
    return std::make_shared<Engine::TerrainData>(*terrainData);
}

}  // namespace Game::Utils::Others
