/*
 * Decides whether a level start offers a drop and in which form. Start checks the configuration,
 * level and engine price, loads the last drop time and makes one attempt; TrySpawnLuckyDrop checks
 * the wait, then either queues the panel or spawns a parachute. A collected parachute comes back
 * through onDropCollected and queues the panel directly, with no second look at the wait and no
 * new drop time. StoreDropTime writes lastDropDate and its stored text together, so the two stay
 * in step.
 */
#include "Game/qmr/LuckydropManager.h"

#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Utils/Time/ClockRules.h"
#include "Game/qmr/LuckydropCanvas.h"
#include "Game/qmr/LuckydropRV.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Random.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/RectTransform.h"

namespace Game::qmr {

using Core::Config::ABConfigsHandler;
using Halvorn::Utility::LogWrapper::GameLog;
using Utils::Time::ClockRules;

void LuckydropManager::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

void LuckydropManager::Start() {
    const auto& config = ABConfigsHandler::luckydropConfig;
    int levelIndex = scenesManager != nullptr ? scenesManager->GetLevelIndexWithCurrentLevelCounter() : 0;
    // The price stays 0 when there is no manager or no price, so a positive startFromEngineUpgrade
    // then rules the drop out. A price equal to the threshold passes.
    Engine::BigInteger price(0);
    if (upgradesManager != nullptr)
        if (auto p = upgradesManager->GetCurrentLevelUpgradePrice(Managers::Upgrades::UpgradeType::Engine))
            price = *p;
    if (!config.enabled || levelIndex < config.startFromLevel ||
        price < Engine::BigInteger(config.startFromEngineUpgrade)) {
        SetEnabled(false);
        return;
    }
    lastDropDate = ReadLastDropDate();
    TrySpawnLuckyDrop();
}

void LuckydropManager::OnEnable() {
    GameBehaviour::OnEnable();
    LuckydropRV::onDropCollected.Subscribe(this, [this](LuckydropRV*) { EnqueuePanel(); });
}

void LuckydropManager::OnDisable() {
    LuckydropRV::onDropCollected.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

// The key goes through the same wait as the normal attempt, so it does not force an early drop.
void LuckydropManager::Update() {
    // A developer's key for a drop attempt.
    if (Engine::Application::isDevToolsRun() && Engine::Input::GetKeyDown(Engine::KeyCode::L))
        TrySpawnLuckyDrop();
}

Engine::DateTime LuckydropManager::ReadLastDropDate() const {
    if (!Engine::PlayerPrefs::HasKey(lastDropKey)) return Engine::DateTime();
    auto stored = ClockRules::ParseStoredText(Engine::PlayerPrefs::GetString(lastDropKey),
                                              ClockRules::ZonelessText::Local);
    return stored.value_or(Engine::DateTime());
}

bool LuckydropManager::TrySpawnLuckyDrop() {
    const auto& config = ABConfigsHandler::luckydropConfig;
    // A negative setting counts as 0; 30 minutes become 1800 seconds.
    double interval = std::max(0, config.dropEachXmin) * 60.0;
    Engine::DateTime now = Engine::Clock::UtcNow();
    auto wait = ClockRules::WaitFrom(lastDropDate, now, interval);
    // The new start must be saved, or a later attempt could find the same future date and begin
    // the wait again.
    if (wait.restarted) StoreDropTime(now);
    if (!wait.IsOver()) {
        // Rounded up, so 61 seconds left are logged as 2m.
        GameLog::Log("Lucky drop cooldown next in: " +
                     std::to_string(static_cast<int>(std::ceil(wait.remainingSeconds / 60.0))) + "m");
        return false;
    }
    bool dropped = config.useUIVersion ? EnqueuePanel() : SpawnParachute();
    // A failed attempt stores nothing, so it does not start a new wait.
    if (dropped) {
        StoreDropTime(now);
        Engine::Debug::Log("[LuckyDrop] a drop is offered");
    }
    return dropped;
}

bool LuckydropManager::EnqueuePanel() {
    auto* queue = Managers::PanelQueue::PanelQueueManager::Instance();
    auto* panel = luckydropRVTemplateV2.get();
    if (queue == nullptr || panel == nullptr) {
        GameLog::LogWarning("LuckyDrop", "No popup queue or lucky-drop panel in this scene; no drop");
        return false;
    }
    queue->Enqueue(panel);
    return true;
}

bool LuckydropManager::SpawnParachute() {
    auto* area = spawnArea.get();
    if (area == nullptr || luckydropRVTemplate.name().empty()) return false;
    Engine::GameObject* drop = Engine::Templates::Instantiate(luckydropRVTemplate.name(), area, false);
    if (drop == nullptr) return false;
    auto* rect = drop->GetComponent<Engine::UI::RectTransform>();
    if (rect != nullptr) {
        Engine::Rect bounds = area->rect();
        // The inner max keeps the range valid on an area narrower than 100, where x is then 50.
        // With width 1000 and pivot 0.5, x runs from 50 to 950 and becomes -450 to 450 once the
        // pivot's share is taken off below.
        float x = Engine::Random::Range(50.0f, std::max(50.0f, bounds.width - 50.0f));
        rect->SetAnchoredPosition(
            {x - bounds.width * area->pivot().x, bounds.height + 100.0f - bounds.height * area->pivot().y});
    }
    return true;
}

void LuckydropManager::StoreDropTime(Engine::DateTime utc) {
    lastDropDate = utc;
    Engine::PlayerPrefs::SetString(lastDropKey, ClockRules::ToStoredText(utc));
    Engine::PlayerPrefs::Save();
}

}  // namespace Game::qmr
