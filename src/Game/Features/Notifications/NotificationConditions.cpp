/*
 * Decides whether a reminder has something to say right now, from the upgrades on offer or from
 * the last flight in the active scene. A service that cannot be resolved makes the condition
 * false, so no reminder is sent on missing data.
 */
#include "Game/Features/Notifications/NotificationConditions.h"

#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"

namespace Game::Features::Notifications {

using Core::DI::DiResolver;

bool NotificationConditions::IsAnyUpgradeAffordable() {
    auto* upgrades = DiResolver::Resolve<Managers::Upgrades::IUpgradesManager>();
    return upgrades != nullptr && !upgrades->GetAffordableUpgrades().empty();
}

bool NotificationConditions::IsNearBest(float last, float best, float minBest, float percentOfBest) {
    // A best of zero or less is refused even if minBest is negative, which keeps the division
    // below valid.
    if (last == 0.0f || best <= minBest || best <= 0.0f) return false;
    float ratio = last / best;
    // With last 0.45, best 0.5 and percentOfBest 0.8 the ratio is 0.9 and passes; equalling the
    // best gives 1.0 and fails.
    return ratio >= percentOfBest && ratio < 1.0f;
}

bool NotificationConditions::IsNearBestFlightDistance() {
    auto* save = DiResolver::Resolve<Managers::PersistentDataManager>();
    auto* scenes = DiResolver::Resolve<Managers::Scenes::IScenesManager>();
    auto* remote = DiResolver::Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
    if (save == nullptr || scenes == nullptr || remote == nullptr || !remote->NotificationsConfig())
        return false;
    const auto& config = *remote->NotificationsConfig();
    std::string path = scenes->GetActiveScenePath();
    return IsNearBest(save->GetLastFlightProgress(path), save->GetLevelCurrentProgress(path),
                      config.minBestDistanceRequired, config.percentOfBestDistanceRequired);
}

}  // namespace Game::Features::Notifications
