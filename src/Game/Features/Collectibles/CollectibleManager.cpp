/*
 * Decides which collectible groups are live in a level, remembers which items were picked and adds
 * up the coins they are worth. Initialize reads the enabled group ids and subscribes to the
 * gameplay set-up signal; each signal starts a delayed OnSceneSetup, which switches the groups and
 * hands them their saved picks. From then on each pick comes back through
 * OnCollectiblesItemCollected. The scene path stored at set-up ties reading and saving to the same
 * level record.
 */
#include "Game/Features/Collectibles/CollectibleManager.h"

#include <algorithm>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/Config/EconomyConfig.h"
#include "Game/Features/Collectibles/CollectibleItemGroup.h"
#include "Game/Features/Collectibles/CollectiblesLevelData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Features::Collectibles {

using Halvorn::SignalHub::SignalHub;
using Halvorn::Utility::LogWrapper::GameLog;

CollectibleManager::CollectibleManager(Engine::Resolver& resolver)
    : scenesManager(resolver.Resolve<Managers::Scenes::IScenesManager>()),
      persistentDataManager(resolver.Resolve<Managers::PersistentDataManager>()),
      remoteConfigsManager(resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>()),
      formulaCalculator(resolver.Resolve<Utils::Formulas::FormulaCalculator>()) {}

CollectibleManager::~CollectibleManager() {
    Dispose();
}

void CollectibleManager::Initialize() {
    if (!_subscribed) {
        SignalHub::Get<Signals::GameplaySetupSignal>().AddListener(this,
                                                                   &CollectibleManager::OnGameplaySetup);
        _subscribed = true;
    }
    // The set is rebuilt on each call while the subscription is made once, so calling again takes
    // up a changed configuration without handling the signal twice.
    _enabledGroupTypes.clear();
    const auto& config = Core::Config::ABConfigsHandler::CollectiblesConfig;
    if (config.Enabled)
        for (int32_t group : config.ActiveGroups)
            _enabledGroupTypes.insert(static_cast<CollectibleItemGroupIdEnum>(group));
}

void CollectibleManager::Dispose() {
    // The delayed call captures this object, so it must not outlive it; the destructor comes
    // through here for the same reason. Repeated calls do no harm, and Initialize can subscribe
    // again afterwards.
    _pendingSetup.Kill();
    if (_subscribed)
        SignalHub::Get<Signals::GameplaySetupSignal>().RemoveListener(this,
                                                                      &CollectibleManager::OnGameplaySetup);
    _subscribed = false;
}

void CollectibleManager::OnGameplaySetup() {
    // Cleared now: a flight that ends within the set-up delay must not pay the last one's picks.
    _collectedCoinAmount = Engine::BigInteger();
    // A second signal within the delay replaces the first, so the level is set up once, counted
    // from the latest signal.
    _pendingSetup.Kill();
    _pendingSetup =
        Engine::Tweening::Tweens::DelayedCall(kSetupDelaySeconds, [this] { OnSceneSetup(); }).SetUpdate(true);
}

void CollectibleManager::OnSceneSetup() {
    _collectedCoinAmount = Engine::BigInteger();
    std::vector<CollectibleItemGroup*> groups = CollectibleItemGroup::FindActive();
    if (!Core::Config::ABConfigsHandler::CollectiblesConfig.Enabled) {
        for (CollectibleItemGroup* group : groups) group->gameObject()->SetActive(false);
        return;
    }
    _activeLevelGroups.clear();
    std::vector<CollectibleItemGroup*> live;
    for (CollectibleItemGroup* group : groups) {
        bool on = _enabledGroupTypes.contains(group->Id());
        // Switched before Initialize shows the items: an item hides itself in Awake, so showing it
        // must come later.
        group->gameObject()->SetActive(on);
        if (!on) continue;
        // Two groups with the same id leave only the later one here, but both stay in the live
        // list and are initialized, sharing one saved record.
        _activeLevelGroups[group->Id()] = group;
        live.push_back(group);
    }
    _levelScenePath = scenesManager != nullptr ? scenesManager->GetActiveScenePath() : std::string();
    CollectiblesLevelData* level = LevelData();
    for (CollectibleItemGroup* group : live) {
        // Left without a value for a group that is not persistent, or when there is no level
        // record, and the group then shows all its items. A persistent group with saved ids 2 and
        // 5 gets {2, 5} and leaves those two hidden.
        std::optional<std::set<int>> collected;
        if (group->IsPersistent() && level != nullptr) {
            const auto& ids = GetOrCreateGroupData(*level, group->Id()).CollectedItemIds;
            collected = std::set<int>(ids.begin(), ids.end());
        }
        group->Initialize([this](const CollectiblePickInfo& info) { OnCollectiblesItemCollected(info); },
                          collected);
    }
}

CollectiblesLevelData* CollectibleManager::LevelData() {
    // Without a scene path there is no key to file picks under; they still pay but are not
    // remembered.
    if (persistentDataManager == nullptr || _levelScenePath.empty()) return nullptr;
    return &persistentDataManager->GetLevelCollectiblesData(_levelScenePath);
}

// The result refers into the level's own list, so changes to it are changes to the record. Use it
// before asking for another group, since adding one may move the elements.
CollectiblesGroupData& CollectibleManager::GetOrCreateGroupData(CollectiblesLevelData& level,
                                                                CollectibleItemGroupIdEnum id) {
    auto& groups = level.Groups;
    auto it = std::find_if(groups.begin(), groups.end(),
                           [id](const CollectiblesGroupData& g) { return g.Id == id; });
    if (it != groups.end()) return *it;
    groups.push_back({id, {}});
    return groups.back();
}

void CollectibleManager::OnCollectiblesItemCollected(const CollectiblePickInfo& info) {
    // Picks are recorded for groups that are not persistent too; only the set-up makes the
    // difference, by reading the ids back for persistent ones. The record is made before the
    // reward type is checked, so an item that pays nothing still counts as picked.
    if (CollectiblesLevelData* level = LevelData()) {
        auto& ids = GetOrCreateGroupData(*level, info.GroupId).CollectedItemIds;
        // Once per id: a list that grew with every pick would one day be too long to read back.
        if (std::find(ids.begin(), ids.end(), info.Id) == ids.end()) {
            ids.push_back(info.Id);
            if (persistentDataManager != nullptr) persistentDataManager->Save();
        }
    }
    if (info.RewardType != CollectibleRewardType::Coin) {
        GameLog::LogError("Collectibles",
                          "a collectible of group " + std::to_string(static_cast<int>(info.GroupId)) +
                              " has a reward of type " + std::to_string(static_cast<int>(info.RewardType)) +
                              ", which pays nothing");
        return;
    }
    Engine::BigInteger amount = info.RewardAmount;
    auto economy = remoteConfigsManager != nullptr ? remoteConfigsManager->EconomyConfig() : nullptr;
    // The formula's value replaces the group's amount and is not added to it: a reward of 5 with a
    // formula giving 12 adds 12. An empty formula, or no configuration or calculator, keeps the 5.
    if (economy && !economy->CollectibleCoinFormula.empty() && formulaCalculator != nullptr)
        amount = Engine::BigInteger(formulaCalculator->GetValue(economy->CollectibleCoinFormula));
    // Only the running total grows here; the next set-up signal sets it back to zero.
    _collectedCoinAmount += amount;
}

}  // namespace Game::Features::Collectibles
