/*
 * Shows event progress by reading the save once and then keeping its own count. Start counts the
 * saved flags, takes the target from the live-event data and sets the label and gauge without
 * animation. After that each announcement from CollectablesController adds one and tweens the
 * gauge. The save is not read again, so the count relies on one announcement per pickup.
 */
#include "Game/Objects/Collectables/EventProgressBar.h"

#include <cmath>

#include "Game/Data/Others/LiveEventData.h"
#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Objects/Collectables/CollectablesController.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Tw = Engine::Tweening;

namespace {

// Rounds to a whole number first, because std::to_string on a float would print 2 as "2.000000".
std::string Plain(float value) {
    return std::to_string(static_cast<long long>(std::lround(value)));
}

}  // namespace

std::string EventProgressBar::AmountText(float collected, float totalNeeded, bool showNeeded) {
    return showNeeded ? Plain(collected) + "/" + Plain(totalNeeded) : Plain(collected);
}

// The ratio is not capped: 2 of 5 gives 0.4, and 6 of 5 gives 1.2.
float EventProgressBar::GaugeSize(float collected, float totalNeeded) {
    return totalNeeded > 0.0f ? collected / totalNeeded : 0.0f;
}

void EventProgressBar::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Game::Managers::PersistentDataManager>();
    liveEventManager = resolver.Resolve<Game::Managers::LiveEvent::ILiveEventManager>();
}

void EventProgressBar::OnCloned(const Engine::CloneMap& map) {
    map.Remap(collectableAmount);
    map.Remap(progressionBar);
}

void EventProgressBar::OnEnable() {
    GameBehaviour::OnEnable();
    // The event is static and outlives this bar, so OnDisable has to take the subscription away
    // again.
    Game::Objects::Collectables::CollectablesController::onEventCollectableCollected.Subscribe(
        this, &EventProgressBar::OnEventCollectableCollected);
}

void EventProgressBar::OnDisable() {
    Game::Objects::Collectables::CollectablesController::onEventCollectableCollected.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void EventProgressBar::Start() {
    // Drops anything counted between OnEnable and Start. The controller saves before it announces,
    // so such a pickup is among the flags read next and is counted once.
    collected = 0.0f;
    if (persistentDataManager != nullptr)
        for (int32_t flag : persistentDataManager->CollectablesCollected())
            collected += flag == 1 ? 1.0f : 0.0f;
    totalNeeded = 0.0f;
    // Without a manager or event data the target stays 0, which leaves the gauge empty.
    if (liveEventManager != nullptr)
        if (auto* data = liveEventManager->LiveEventData())
            totalNeeded = static_cast<float>(data->collectablesToWin);
    ShowAmount();
    if (auto* bar = progressionBar.get()) bar->SetFillAmount(GaugeSize(collected, totalNeeded));
}

void EventProgressBar::OnEventCollectableCollected() {
    collected += 1.0f;
    ShowAmount();
    if (auto* bar = progressionBar.get())
        Tw::Tweens::FillAmount(bar, GaugeSize(collected, totalNeeded), kGaugeTweenSeconds)
            .SetEase(Tw::Ease::OutQuad)
            .SetLink(bar->gameObject());
}

void EventProgressBar::ShowAmount() {
    if (auto* label = collectableAmount.get())
        label->SetText(AmountText(collected, totalNeeded, showNeededAmountinText));
}
