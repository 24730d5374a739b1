#pragma once
// CollectibleManager: runs the collectible groups of every level. At each level set-up the coins
// of the last flight's picks are cleared at once; 5 s (real time) later the live groups of the
// loaded scenes are shown, with a persistent group's saved picks left hidden. A pick saves its
// id (once, however often the item is picked) and adds the item's coins to CollectedCoinAmount,
// which the gameplay handler adds to the crash payout. Nothing goes to the wallet here.

#include <map>
#include <set>
#include <string>

#include "Game/Features/Collectibles/CollectiblePickInfo.h"
#include "Game/Features/Collectibles/ICollectibleManager.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Tweening/Tween.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Utils::Formulas {
class FormulaCalculator;
}

namespace Game::Features::Collectibles {

class CollectibleItemGroup;
struct CollectiblesGroupData;
struct CollectiblesLevelData;

class CollectibleManager final : public ICollectibleManager,
                                 public Engine::IInitializable,
                                 public Engine::IDisposable {
public:
    /// Seconds of real time between a level's set-up and the groups showing.
    static constexpr float kSetupDelaySeconds = 5.0f;

    CollectibleManager() = default;
    explicit CollectibleManager(Engine::Resolver& resolver);
    ~CollectibleManager() override;

    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    Utils::Formulas::FormulaCalculator* formulaCalculator = nullptr;

    /// Hears GameplaySetupSignal for the life of the service; reads the live group ids.
    void Initialize() override;
    void Dispose() override;

    const Engine::BigInteger& CollectedCoinAmount() const override { return _collectedCoinAmount; }
    /// The level set-up: the amount back to 0 now, the groups in kSetupDelaySeconds.
    void OnGameplaySetup();
    /// Shows and arms the groups of the loaded scenes.
    void OnSceneSetup();
    void OnCollectiblesItemCollected(const CollectiblePickInfo& info);

    const std::set<CollectibleItemGroupIdEnum>& enabledGroupTypes() const { return _enabledGroupTypes; }

private:
    CollectiblesGroupData& GetOrCreateGroupData(CollectiblesLevelData& level, CollectibleItemGroupIdEnum id);
    /// The active level's saved record, looked up anew each time (the save's lists may move).
    CollectiblesLevelData* LevelData();

    std::set<CollectibleItemGroupIdEnum> _enabledGroupTypes;
    std::map<CollectibleItemGroupIdEnum, Engine::Ref<CollectibleItemGroup>> _activeLevelGroups;
    std::string _levelScenePath;
    Engine::BigInteger _collectedCoinAmount;
    Engine::Tweening::Tween _pendingSetup;
    bool _subscribed = false;
};

}  // namespace Game::Features::Collectibles
