/*
 * Answers each question by resolving the scenes, upgrades or analytics manager afresh from the
 * resolver that Bind stored. Only that pointer is kept, so Bind must run first: until then callers
 * get a null level, upgrade level 0 or 5 tiers, and item transactions are dropped.
 */
#include "Game/Core/DI/GameplayContexts.h"

#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Objects/Others/FlagPole.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Transform.h"
#include "engine/Di/Resolver.h"

namespace Game::Core::DI {

void GameplayContexts::Bind(Engine::Resolver& resolver) {
    _resolver = &resolver;
}

const Data::LevelData* GameplayContexts::GetActiveSceneLevelData() {
    auto* scenes = _resolver != nullptr ? _resolver->Resolve<Managers::Scenes::IScenesManager>() : nullptr;
    if (scenes == nullptr) return nullptr;
    // The scenes manager keeps every level's data for the whole run.
    return scenes->GetActiveSceneLevelData().get();
}

int GameplayContexts::GetCurrentLevelUpgradeLevel(Managers::Upgrades::UpgradeType type) {
    auto* upgrades =
        _resolver != nullptr ? _resolver->Resolve<Managers::Upgrades::IUpgradesManager>() : nullptr;
    return upgrades != nullptr ? upgrades->GetCurrentLevelUpgradeLevel(type) : 0;
}

// Only amount is passed on. The item and placement arguments are ignored, so whatever the caller
// names is recorded as Ticket and Flight.
void GameplayContexts::OnItemTransaction(UI::Handlers::Others::Seams::GameItemType, int amount,
                                         UI::Handlers::Others::Seams::PlacementType) {
    auto* analytics =
        _resolver != nullptr ? _resolver->Resolve<Managers::Analytics::MyAnalyticsManager>() : nullptr;
    if (analytics == nullptr) return;
    analytics->OnItemTransaction(Others::Others::GameItemType::Ticket, amount,
                                 Others::Others::PlacementType::Flight);
}

// A missing key reads as 1, which means on. Only exactly 1 counts: a stored 0 or 2 both answer
// false.
bool GameplayContexts::hapticsEnabled() {
    return Engine::PlayerPrefs::GetInt("haptics", 1) == 1;
}

int GameplayContexts::GetStepsTiersCount() {
    auto* upgrades =
        _resolver != nullptr ? _resolver->Resolve<Managers::Upgrades::IUpgradesManager>() : nullptr;
    // The fallback is 5 rather than 0, so a caller still gets a non-zero tier count without an
    // upgrades manager.
    return upgrades != nullptr ? upgrades->GetStepsTiersCount() : 5;
}

bool GameplayContexts::IsFlagPole(const Engine::Transform* target) {
    return target != nullptr && target->gameObject()->GetComponent<Objects::Others::FlagPole>() != nullptr;
}

}  // namespace Game::Core::DI
