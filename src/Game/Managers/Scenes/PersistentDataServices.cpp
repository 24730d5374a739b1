#include "Game/Managers/Scenes/PersistentDataServices.h"

#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "engine/Core/Clock.h"
#include "engine/Core/SceneManager.h"

namespace Game::Managers::Scenes {

namespace {

const IScenesManager::LevelList* List(PersistentDataLevelList list) {
    auto* scenes = Core::DI::DiResolver::Resolve<IScenesManager>();
    if (scenes == nullptr) return nullptr;
    switch (list) {
        case PersistentDataLevelList::VIP:
            return &scenes->CurrentVIPLevelDatasList();
        case PersistentDataLevelList::Event:
            return &scenes->EventLevelDatasList();
        case PersistentDataLevelList::Default:
            break;
    }
    return &scenes->DefaultLevelDatasList();
}

}  // namespace

int PersistentDataServices::GetLevelCount(PersistentDataLevelList list) const {
    const auto* levels = List(list);
    return levels != nullptr ? static_cast<int>(levels->size()) : 0;
}

std::string PersistentDataServices::GetLevelScenePath(PersistentDataLevelList list, int index) const {
    const auto* levels = List(list);
    if (levels == nullptr || index < 0 || index >= static_cast<int>(levels->size())) return {};
    const auto& level = (*levels)[static_cast<size_t>(index)];
    return level ? level->scenePath : std::string();
}

std::optional<PersistentDataSkinSet> PersistentDataServices::GetLevelSkinSet(int) const {
    // The levels name no skin sets yet (the skins feature brings them).
    return std::nullopt;
}

int PersistentDataServices::GetLevelIndexWithLevelScenePath(std::string_view scenePath) const {
    auto* scenes = Core::DI::DiResolver::Resolve<IScenesManager>();
    return scenes != nullptr ? scenes->GetLevelIndexWithLevelScenePath(scenePath) : 0;
}

std::string PersistentDataServices::GetActiveScenePath() const {
    auto* scenes = Core::DI::DiResolver::Resolve<IScenesManager>();
    return scenes != nullptr ? scenes->GetActiveScenePath() : Engine::SceneManager::GetActiveScene().path();
}

int PersistentDataServices::GetUpgradeTierForScene(Upgrades::UpgradeType type) const {
    auto* upgrades = Core::DI::DiResolver::Resolve<Upgrades::IUpgradesManager>();
    return upgrades != nullptr ? upgrades->GetUpgradeTierForScene(type) : 0;
}

PersistentDataABValues PersistentDataServices::GetABValues() const {
    return PersistentDataABValues::FromABConfigsHandler();
}

Engine::DateTime PersistentDataServices::Now() const {
    return Engine::Clock::Now();
}

Engine::DateTime PersistentDataServices::UtcNow() const {
    return Engine::Clock::UtcNow();
}

}  // namespace Game::Managers::Scenes
