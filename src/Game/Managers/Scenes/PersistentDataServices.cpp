/*
 * Answers the save game's questions by looking up the scene flow or the upgrades manager at the
 * moment of the call and forwarding to it. No pointer is kept between calls, so the answers change
 * from the fallbacks to real values as soon as those managers can be resolved. Level questions go
 * through List, which picks one of the three level lists.
 */
#include "Game/Managers/Scenes/PersistentDataServices.h"

#include "Game/Core/DI/DiResolver.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Shop/PlaneSkins.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"

namespace Game::Managers::Scenes {

namespace {

// Points into the scene flow's own list, so use the result at once and do not store it: adding an
// event level can change that list. Null means there is no scene flow yet.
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

// An index outside the list and an empty entry both give an empty path.
std::string PersistentDataServices::GetLevelScenePath(PersistentDataLevelList list, int index) const {
    const auto* levels = List(list);
    if (levels == nullptr || index < 0 || index >= static_cast<int>(levels->size())) return {};
    const auto& level = (*levels)[static_cast<size_t>(index)];
    return level ? level->scenePath : std::string();
}

// The index counts in the regular list; VIP and event levels cannot be asked for here.
std::optional<PersistentDataSkinSet> PersistentDataServices::GetLevelSkinSet(int index) const {
    const auto* levels = List(PersistentDataLevelList::Default);
    if (levels == nullptr || index < 0 || index >= static_cast<int>(levels->size())) return std::nullopt;
    const auto& level = (*levels)[static_cast<size_t>(index)];
    return level ? SkinSetOf(*level) : std::nullopt;
}

std::optional<PersistentDataSkinSet> PersistentDataServices::SkinSetOf(const Data::LevelData& level) {
    if (level.planeSkinData.empty()) return std::nullopt;
    const Shop::PlaneSkinData* set = Shop::PlaneSkinData::Find(level.planeSkinData);
    if (set == nullptr) {
        Engine::Debug::LogWarning("[Skins] level " + level.levelName + " names the skin set \"" +
                                  level.planeSkinData + "\", which is not loaded");
        return std::nullopt;
    }
    // Keeps the set's order and just the id and forceUnlocked flag of each skin.
    PersistentDataSkinSet out{set->id(), {}};
    for (const Shop::Skin& skin : set->skins) out.skins.push_back({skin.id(), skin.forceUnlocked});
    return out;
}

// The lookup also updates what the scene flow's IsEvent answers. A 0 can mean the first level, an
// unknown path or no scene flow.
int PersistentDataServices::GetLevelIndexWithLevelScenePath(std::string_view scenePath) const {
    auto* scenes = Core::DI::DiResolver::Resolve<IScenesManager>();
    return scenes != nullptr ? scenes->GetLevelIndexWithLevelScenePath(scenePath) : 0;
}

// Falls back to the engine's active scene, so a path is available before the scene flow exists.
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
