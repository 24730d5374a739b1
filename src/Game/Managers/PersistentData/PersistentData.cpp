/*
 * Resets a level's record, builds a skin set's record and mends zero ticket factors after a load.
 */
#include "Game/Managers/PersistentData/PersistentData.h"

namespace Game::Managers {

void PersistentData::LevelData::Reset() {
    // Moved out first, because assigning a fresh LevelData below would replace the collectibles
    // record too.
    Features::Collectibles::CollectiblesLevelData collectibles = std::move(Collectibles);
    collectibles.Clear();
    *this = LevelData();
    Collectibles = std::move(collectibles);
}

PersistentData::SkinsData::SkinsData(std::string setId,
                                     const std::vector<std::pair<std::string, bool>>& setSkins)
    : id(std::move(setId)) {
    skins.reserve(setSkins.size());
    for (const auto& [skinId, forceUnlocked] : setSkins) skins.emplace_back(skinId, forceUnlocked);
    // An empty set leaves SelectedSkin absent, since front() needs an element.
    if (!setSkins.empty()) SelectedSkin = setSkins.front().first;
}

void PersistentData::FixNullReferences() {
    if (fillTicketsSpeed == 0.0f) fillTicketsSpeed = 1.0f;
    if (ticketsCapacityFactor == 0.0f) ticketsCapacityFactor = 1.0f;
}

}  // namespace Game::Managers
