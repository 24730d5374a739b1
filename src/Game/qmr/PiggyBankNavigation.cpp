/*
 * Drives a floating button that shows how full the piggy bank is and opens its panel through the
 * panel queue. While enabled it refreshes the percentage whenever the amount changes; Start
 * decides whether the button is revealed, wires its click and then runs the forced-display check.
 * That check turns the fill level, the stored state and the minutes since its last change into the
 * next state, and queues the panel if there is one. Inject must run before Start, which otherwise
 * returns without a reveal.
 */
#include "Game/qmr/PiggyBankNavigation.h"

#include "Corvane/PiggyBank/PiggyBankRules.h"
#include "Corvane/PiggyBank/PiggyBankView.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Core/Clock.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::qmr {

using Core::Config::ABConfigsHandler;
using Corvane::PiggyBank::PiggyBankRules;

void PiggyBankNavigation::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void PiggyBankNavigation::OnEnable() {
    GameBehaviour::OnEnable();
    Corvane::PiggyBank::PiggyBankView::OnPiggyBankAmountChanged.Subscribe(this,
                                                                          [this] { UpdatePercentage(); });
}

void PiggyBankNavigation::OnDisable() {
    Corvane::PiggyBank::PiggyBankView::OnPiggyBankAmountChanged.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void PiggyBankNavigation::UpdatePercentage() {
    if (auto* text = percentage.get(); text != nullptr && persistentDataManager != nullptr)
        text->SetText(std::to_string(PiggyBankRules::Percent(ABConfigsHandler::piggyBankConfig,
                                                             persistentDataManager->PiggyBankAmount())) +
                      "%");
}

void PiggyBankNavigation::Start() {
    if (!view || persistentDataManager == nullptr) return;
    UpdatePercentage();
    // At level counter 0, or with the bank disabled in the config, a button not yet shown is made
    // invisible and closed to input. Once hasShown is set the group is left alone, and neither the
    // click wiring nor the forced check runs again.
    if (hasShown || persistentDataManager->CurrentLevelCounter() == 0 ||
        !ABConfigsHandler::piggyBankConfig.enabled) {
        if (auto* group = canvasGroup.get(); group != nullptr && !hasShown) {
            group->SetAlpha(0.0f);
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
        return;
    }
    hasShown = true;
    if (auto* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        // The callback holds a Ref, not the raw pointer, because the group may be gone when the
        // 0.3 s fade ends.
        Engine::Ref<Engine::UI::CanvasGroup> ref(group);
        Engine::Tweening::Tweens::Fade(group, 1.0f, 0.3f).SetLink(this).OnComplete([ref] {
            if (auto* g = ref.get()) {
                g->SetInteractable(true);
                g->SetBlocksRaycasts(true);
            }
        });
    }
    if (auto* button = piggyFloatingButton.get()) {
        // Removes the handlers already on the button, so one press queues the panel once.
        button->onClick.Clear();
        Engine::Ref<Corvane::PiggyBank::PiggyBankView> target = view;
        button->onClick.Subscribe(this, [target] {
            auto* queue = Managers::PanelQueue::PanelQueueManager::Instance();
            if (auto* v = target.get(); v != nullptr && queue != nullptr) queue->Enqueue(v);
        });
    }
    ForcedDisplayCheck();
}

bool PiggyBankNavigation::ForcedDisplayCheck() {
    auto* v = view.get();
    if (v == nullptr || persistentDataManager == nullptr) return false;
    const auto& config = ABConfigsHandler::piggyBankConfig;
    int percent = PiggyBankRules::Percent(config, persistentDataManager->PiggyBankAmount());
    int state = persistentDataManager->PiggyBankPanelForcedState();
    int64_t stamp = persistentDataManager->PiggyBankPanelForcedStateChangedAtUtc();
    int64_t now = Engine::Clock::UtcNow().ToUnixSeconds();
    std::optional<double> minutes;
    // A stamp below 1 leaves minutes empty, which the rules receive as no known waiting time.
    // Otherwise it is the elapsed time: 90 s gives 1.5.
    if (stamp >= 1) {
        if (stamp > now) {
            persistentDataManager->SetForcedPanelState(state);  // stamped again now
            stamp = now;
        }
        minutes = static_cast<double>(now - stamp) / 60.0;
    }
    auto next = PiggyBankRules::NextForcedState(config, percent, state, minutes);
    // No next state means nothing is due: the stored state stays and no panel is queued.
    if (!next) return false;
    persistentDataManager->SetForcedPanelState(*next);
    // The offer is switched on before the view is queued, so it is in place by the time the queue
    // handles the panel.
    if (*next == 3) v->SetOffer(true);
    auto* queue = Managers::PanelQueue::PanelQueueManager::Instance();
    if (queue == nullptr) return false;
    queue->Enqueue(v);
    return true;
}

}  // namespace Game::qmr
