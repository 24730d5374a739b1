/*
 * Decides whether the golden-wings object is visible by running the level, upgrade and plane
 * checks behind state(), and applies the answer in Refresh. Refresh runs on enabling and, after
 * SubscribeToEvents, on changes of the relevant upgrade levels. _listening keeps subscribing and
 * unsubscribing in step, clones included.
 */
#include "Game/UI/Buttons/Others/GoldenWingsStateUpdate.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Buttons::Others {

using Managers::Upgrades::UpgradeType;

void GoldenWingsStateUpdate::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

// The managers are tested before use, and a missing scene manager or level data counts as no.
// minLevel is inclusive: with minLevel 5 a counter of 5 passes and 4 does not. planeHasWings is
// tested too, since calling an empty std::function throws.
bool GoldenWingsStateUpdate::IsEnabled() const {
    const auto& config = Core::Config::ABConfigsHandler::goldenWingsConfig;
    if (!config.enabled || persistentDataManager == nullptr || upgradesManager == nullptr) return false;
    if (persistentDataManager->CurrentLevelCounter() < config.minLevel) return false;
    if (!upgradesManager->IsWingsEnabled()) return false;
    auto level = scenesManager != nullptr ? scenesManager->GetActiveSceneLevelData() : nullptr;
    return level != nullptr && planeHasWings && planeHasWings(level->GetPlane());
}

bool GoldenWingsStateUpdate::IsEnabledAndUnlocked() const {
    if (!IsEnabled()) return false;
    return !checkUnlocked || upgradesManager->UnlockedGoldenWings();
}

void GoldenWingsStateUpdate::Refresh() {
    const bool on = state();
    Engine::Debug::Log(std::string("--- state update ") + (on ? "True" : "False"));
    if (Engine::GameObject* go = obj.get(); go != nullptr && go->activeSelf() != on) go->SetActive(on);
}

void GoldenWingsStateUpdate::OnEnable() {
    GameBehaviour::OnEnable();
    Refresh();
}

void GoldenWingsStateUpdate::SubscribeToEvents() {
    if (_listening || persistentDataManager == nullptr) return;
    _listening = true;
    persistentDataManager->OnUpgradeLevelChanged.Subscribe(this, [this](UpgradeType type) {
        if (type == UpgradeType::GoldenWings || type == UpgradeType::Engine) Refresh();
    });
}

void GoldenWingsStateUpdate::UnsubscribeFromEvents() {
    if (_listening && persistentDataManager != nullptr)
        persistentDataManager->OnUpgradeLevelChanged.Unsubscribe(this);
    _listening = false;
}

// A copied _listening of true would make SubscribeToEvents return early and leave the clone
// without updates, so it starts as false.
void GoldenWingsStateUpdate::OnCloned(const Engine::CloneMap& map) {
    map.Remap(obj);
    _listening = false;
}

}  // namespace Game::UI::Buttons::Others
