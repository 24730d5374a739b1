#pragma once
// UniversesManager: the universes of levels, set on the component from the level catalogue, and
// the answers of IUniversesManager computed from the save game's level counter. At initialisation
// the universes in use are fixed, each is initialised and the remote level order is applied: row i
// of LevelOrderPerUniverse refills universe i with, for each theme of the row, the first level of
// allLevelsDatas of that theme; with ResortMaxSpeedWithLevel the displayed top speeds of the
// engine tiers stay with the positions.
//
// Level-order data outside its limits (more rows than universes, a theme no level has, a level
// whose theme the row omits, fewer tiers than the speeds to take) is logged and that part skipped,
// so a bad push never empties a universe nor crashes the start-up. No level at all makes the
// level-counter questions answer 0 instead of looping.

#include <memory>
#include <vector>

#include "Game/Data/ILevelProgressSource.h"
#include "Game/Managers/Base/BaseManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
namespace RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Scenes {
class IScenesManager;
}
}  // namespace Game::Managers
namespace Game::Features::LevelOrder::Config {
class LevelOrderConfig;
}

namespace Game::Managers::Universes {

class UniversesManager : public Base::BaseManager,
                         public IUniversesManager,
                         public Data::ILevelProgressSource,
                         public Engine::IInjectable,
                         public Engine::IInitializable {
public:
    /// The universes in play order (set in the scene).
    std::vector<UniversePtr> controlABUniverseDatasList;
    /// Every level that exists: the pool the level order picks from by theme (set in the scene).
    std::vector<LevelPtr> allLevelsDatas;
    PersistentDataManager* persistentDataManager = nullptr;
    RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    /// Reached through the container: the active level comes from the scene flow.
    Scenes::IScenesManager* scenesManager = nullptr;
    std::vector<UniversePtr> currentUniverseDatasList;

    void Inject(Engine::Resolver& resolver) override;
    /// Fixes the universes in use, initialises them and applies the level order.
    void Initialize() override;
    /// Applies one level order (public for tests and the debug menu).
    void ApplyLevelOrder(const Features::LevelOrder::Config::LevelOrderConfig& config);

    // IUniversesManager
    int GetUniverseDataIndex(const Data::UniverseData* universeData) const override;
    int GetCurrentUniverseDataIndex() const override;
    int GetAllLevelDatasAmount() const override;
    std::vector<LevelPtr> GetAllLevelDatasList(bool uniqueOnly) const override;
    LevelPtr GetLevelDataWithLevelIndex(int levelIndex) const override;
    bool LevelHasBeenReached(int levelIndex) const override;
    bool LevelHasBeenReached(const Data::LevelData* levelData) const override;
    UniversePtr GetActiveSceneLevelDataUniverseData() const override;
    int GetCurrentUniverseNumber() const override;
    int GetUniverseGlobalIndexFromUnivIndex(int univIndex) const override;
    int GetLevelPlacement(const Data::LevelData* levelData) const override;
    const std::vector<UniversePtr>& GetUniverseDatasList() const override { return currentUniverseDatasList; }
    std::vector<UniversePtr> GetLoopedUniverseDatasList() const override;
    bool ActiveSceneIsLastLeveInAUniverse() const override;
    int GetActiveSceneLevelDataIndexInUniverse() const override;
    int GetCurrentCompletedUniversesAmount() const override;
    UniversePtr GetLevelDataUniverseData(const Data::LevelData* levelData) const override;
    std::vector<std::string> GetUnlockedHangarPlaneTemplatesList() const override;
    std::vector<LevelPtr> GetAllBeatenLevelDatasList() const override;
    LevelPtr GetLevelDataWithHangarPlaneTemplate(std::string_view hangarPlaneTemplate) const override;
    LevelPtr GetLevelDataWithPlaneSkinData(std::string_view planeSkinData) const override;
    int GetLevelDataTemplateLevelIndex(const Data::LevelData* levelDataTemplate) const override;
    float GetCurrentLevelDistanceOverAttempt() const override;

    // ILevelProgressSource (what LevelData asks about itself)
    const Data::UniverseData* GetLevelDataUniverseData(const Data::LevelData& level) override;
    int GetUniverseDataIndex(const Data::UniverseData* universe) override;
    int GetLevelDataIndex(const Data::LevelData& level) override;
    int GetCurrentLevelCounter() override;

private:
    int LevelCounter() const;
    LevelPtr ActiveLevel() const;
    void ResortTopSpeeds(Data::UniverseData& universe, const std::vector<Data::LevelTheme>& row,
                         size_t rowIndex);
    void RefillFromRow(Data::UniverseData& universe, const std::vector<Data::LevelTheme>& row,
                       size_t rowIndex);
};

}  // namespace Game::Managers::Universes
