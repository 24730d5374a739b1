#pragma once
// What a VIP level card shows of its level: the sky, the ground and the finish distance. Reading
// them parses the whole level file, and the VIP screens are rebuilt with every level, so the looks
// are read once per level and source (built in, or the folder of the pack it came from) and kept.

#include <optional>
#include <string>

#include "Game/Data/LevelData.h"
#include "engine/Math/Color.h"

namespace Game::Content::Store {

struct VipLevelLook {
    Engine::Color sky = Engine::Color(0.5f, 0.7f, 1, 1);
    Engine::Color ground = Engine::Color(0.4f, 0.8f, 0.4f, 1);
    float endDistance = 1000.0f;

    /// The level's look, or null when its file cannot be read (a pack not delivered yet: asked
    /// again next time, so a late delivery is picked up).
    static std::optional<VipLevelLook> For(const Data::LevelData& level);
    /// Forgets the kept looks (tests that swap the content).
    static void ClearCache();
};

}  // namespace Game::Content::Store
