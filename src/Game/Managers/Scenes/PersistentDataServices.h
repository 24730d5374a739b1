#pragma once
// What the save-game manager reads of the services around it, answered by the running game: the
// scene flow's level lists and active scene, the upgrades manager's tiers, the run's A/B records
// and the wall clock. The scene flow and the upgrades manager are reached through DiResolver at
// each call (the save game is built before they are injected); before they exist the lists read
// empty and the tiers 0.

#include "Game/Managers/PersistentData/IPersistentDataServices.h"

namespace Game::Data {
class LevelData;
}

namespace Game::Managers::Scenes {

class PersistentDataServices final : public IPersistentDataServices {
public:
    int GetLevelCount(PersistentDataLevelList list) const override;
    std::string GetLevelScenePath(PersistentDataLevelList list, int index) const override;
    std::optional<PersistentDataSkinSet> GetLevelSkinSet(int index) const override;
    int GetLevelIndexWithLevelScenePath(std::string_view scenePath) const override;
    std::string GetActiveScenePath() const override;
    int GetUpgradeTierForScene(Upgrades::UpgradeType type) const override;
    PersistentDataABValues GetABValues() const override;
    Engine::DateTime Now() const override;
    Engine::DateTime UtcNow() const override;

    /// The skin set a level names, as the save game keeps it; nothing when it names none or one
    /// that is not loaded (logged).
    static std::optional<PersistentDataSkinSet> SkinSetOf(const Data::LevelData& level);
};

}  // namespace Game::Managers::Scenes
