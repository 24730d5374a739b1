#pragma once
// One universe: its levels in order. A level may sit in more than one universe, so the list
// shares its levels.

#include <memory>
#include <vector>

#include "Game/Data/LevelData.h"

namespace Game::Data {

class UniverseData {
public:
    std::vector<std::shared_ptr<LevelData>> levelDatasList;

    const std::vector<std::shared_ptr<LevelData>>& LevelDatasList() const { return levelDatasList; }
    void Init() {}

    static void Fields(auto& self, auto& v) { v("levelDatasList", self.levelDatasList); }
};

}  // namespace Game::Data
