/*
 * Keeps the rockets of one mount and shows the one that fits the current upgrade level. Waking
 * collects and hides them; a spawn hides them again, turns the level into a list position and lets
 * that rocket show itself. The order of the list therefore decides which rocket a level gets.
 */
#include "Game/Objects/Others/RocketsGroup.h"

#include <algorithm>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Objects/Others/Rocket.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::Objects::Others {

void RocketsGroup::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void RocketsGroup::Awake() {
    rocketsList.clear();
    for (Rocket* r : gameObject()->GetComponentsInChildren<Rocket>(true)) rocketsList.emplace_back(r);
    HideAll();
}

void RocketsGroup::HideAll() {
    for (const auto& r : rocketsList)
        if (Rocket* rocket = r.get()) rocket->gameObject()->SetActive(false);
}

Rocket* RocketsGroup::GetCurrentRocketUpgradeLevelRocket() {
    if (rocketsList.empty()) {
        Engine::Debug::LogWarning("[Rockets] rocket mount " + gameObject()->name() +
                                  " has no rockets; nothing to show");
        return nullptr;
    }
    int level =
        persistentDataManager != nullptr
            ? persistentDataManager->GetCurrentLevelUpgradeLevel(Managers::Upgrades::UpgradeType::Rocket)
            : -1;
    // Level -1 gives index 0, and with three rockets level 5 gives index 2. The empty list has to
    // be ruled out first: its upper bound would be -1, below the lower one, which std::clamp does
    // not allow.
    int index = std::clamp(level, 0, static_cast<int>(rocketsList.size()) - 1);
    return rocketsList[static_cast<size_t>(index)].get();
}

void RocketsGroup::SpawnCurrentRocketUpgradeLevelRocket(bool activateOnSpawnParticleSystem) {
    HideAll();
    if (Rocket* r = GetCurrentRocketUpgradeLevelRocket()) r->Spawn(activateOnSpawnParticleSystem);
}

Rocket* RocketsGroup::GetActiveRocket() const {
    for (const auto& r : rocketsList)
        if (Rocket* rocket = r.get(); rocket != nullptr && rocket->IsActive()) return rocket;
    return nullptr;
}

void RocketsGroup::OnCloned(const Engine::CloneMap& map) {
    // Makes the clone's list point at its own rockets instead of those of the mount it was copied
    // from.
    for (auto& r : rocketsList) map.Remap(r);
}

}  // namespace Game::Objects::Others
