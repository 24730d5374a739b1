#pragma once
// Saved collectibles of one level: one record per group with picked-up items. Lives in the
// level's save record; the collectibles feature fills it and saves.

#include <vector>

#include "Game/Features/Collectibles/CollectiblesGroupData.h"

namespace Game::Features::Collectibles {

struct CollectiblesLevelData {
    std::vector<CollectiblesGroupData> Groups;

    /// Forgets every group (the level's progress is being reset).
    void Clear() { Groups.clear(); }

    friend bool operator==(const CollectiblesLevelData&, const CollectiblesLevelData&) = default;
};

}  // namespace Game::Features::Collectibles
