/*
 * Drives a floating button whose state follows one stored date, the start of the offer. Start
 * picks up a stored offer, writes the label and then decides whether to fade the button in; the
 * panel's onStartOffer event stores a new start and begins the countdown. CountdownRoutine
 * refreshes the label until the time runs out and then hands over to Expire, which erases the date
 * and fades the group out. The time left is computed from the date and not kept in a variable, so
 * a new instance of this component can resume the countdown.
 */
#include "Game/qmr/IncomeOfferNavigation.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Utils/Time/ClockRules.h"
#include "Game/qmr/Canvas/IncomeOffer.h"
#include "engine/Core/Clock.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::qmr {

using Core::Config::ABConfigsHandler;
using Utils::Time::ClockRules;

// Levels 0 and 3 need progress of 0.15, levels 1 and 5 need 0.25, and other levels pass on skill
// index 0 alone. Progress 0.2 thus passes on level 3, but on level 5 only with skill index 0.
bool IncomeOfferNavigation::LevelConditionHolds(int levelCounter, float progress, int skillIndex) {
    bool struggling = skillIndex == 0;
    if (levelCounter == 0 || levelCounter == 3) return progress >= 0.15f || struggling;
    if (levelCounter == 1 || levelCounter == 5) return progress >= 0.25f || struggling;
    return struggling;
}

void IncomeOfferNavigation::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void IncomeOfferNavigation::OnEnable() {
    GameBehaviour::OnEnable();
    Canvas::IncomeOffer::onStartOffer.Subscribe(this, [this] { StartOfferIfNeeded(); });
}

void IncomeOfferNavigation::OnDisable() {
    Canvas::IncomeOffer::onStartOffer.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void IncomeOfferNavigation::Start() {
    if (!view) return;
    Resume();
    // Resume returns without touching the label when no start is stored, so this call writes the
    // plain text.
    UpdateLabel();
    TryReveal();
}

bool IncomeOfferNavigation::HasStoredStart() const {
    return persistentDataManager != nullptr && persistentDataManager->GetIncomeOfferStartDate().Ticks() > 0;
}

// 0 stands for both no offer and an ended one, so code that must tell them apart asks
// HasStoredStart first.
double IncomeOfferNavigation::RemainingSeconds() const {
    if (!HasStoredStart()) return 0.0;
    return ClockRules::RunningRemainingSeconds(persistentDataManager->GetIncomeOfferStartDate(),
                                               Engine::Clock::UtcNow(),
                                               ABConfigsHandler::incomeOfferPopup.offerDurationSc);
}

void IncomeOfferNavigation::StartOfferIfNeeded() {
    // A start already stored is kept, so a repeated event cannot extend a running offer.
    if (persistentDataManager != nullptr && !HasStoredStart())
        persistentDataManager->SetIncomeOfferStartDate(Engine::Clock::UtcNow());
    Resume();
    UpdateLabel();
}

void IncomeOfferNavigation::Resume() {
    if (!HasStoredStart()) return;
    if (RemainingSeconds() <= 0.0) {
        Expire();
        return;
    }
    if (auto* group = canvasGroup.get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (auto* button = incomeFloatingButton.get()) button->SetInteractable(false);
    // Stopping the old routine first keeps a second call from leaving two countdowns running.
    StopRoutine(countdownRoutine);
    countdownRoutine = StartRoutine(CountdownRoutine());
}

void IncomeOfferNavigation::UpdateLabel() {
    auto* text = timerTxt.get();
    if (text == nullptr) return;
    text->SetText(HasStoredStart() ? Canvas::IncomeOffer::TimerText(RemainingSeconds()) : "Offer!");
}

Engine::Routine IncomeOfferNavigation::CountdownRoutine() {
    while (true) {
        UpdateLabel();
        if (!HasStoredStart()) co_return;
        if (RemainingSeconds() <= 0.0) {
            // The handle is emptied first because Expire stops countdownRoutine, which here would
            // be the very routine that is running.
            countdownRoutine = {};
            Expire();
            co_return;
        }
        co_await Engine::WaitForSeconds(0.25f);
    }
}

void IncomeOfferNavigation::Expire() {
    StopRoutine(countdownRoutine);
    countdownRoutine = {};
    // The default date makes HasStoredStart false, which lets StartOfferIfNeeded store a new
    // start.
    if (persistentDataManager != nullptr) persistentDataManager->SetIncomeOfferStartDate(Engine::DateTime());
    if (auto* text = timerTxt.get()) text->SetText("Offer!");
    auto* group = canvasGroup.get();
    if (group == nullptr) return;
    Engine::Ref<Engine::UI::CanvasGroup> ref(group);
    Engine::Tweening::Tweens::Fade(group, 0.0f, 0.2f).SetLink(this).OnComplete([ref] {
        if (auto* g = ref.get()) {
            g->SetInteractable(false);
            g->SetBlocksRaycasts(false);
        }
    });
}

void IncomeOfferNavigation::TryReveal() {
    if (hasShown || !ABConfigsHandler::incomeOfferPopup.enabled || persistentDataManager == nullptr) return;
    std::string path = scenesManager != nullptr ? scenesManager->GetActiveScenePath() : std::string();
    float progress = persistentDataManager->GetLevelCurrentProgress(path);
    if (!LevelConditionHolds(persistentDataManager->CurrentLevelCounter(), progress,
                             persistentDataManager->GetPlayerIndexSkill()))
        return;
    hasShown = true;
    auto* group = canvasGroup.get();
    if (group != nullptr) {
        // Taken before the fade: during a running offer the group stays non-interactive after it
        // has appeared, and only without one does it become pressable.
        bool running = RemainingSeconds() > 0.0;
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        Engine::Ref<Engine::UI::CanvasGroup> ref(group);
        Engine::Ref<IncomeOfferNavigation> self(this);
        Engine::Tweening::Tweens::Fade(group, 1.0f, 0.3f).SetLink(this).OnComplete([ref, running] {
            if (auto* g = ref.get(); g != nullptr && !running) {
                g->SetInteractable(true);
                g->SetBlocksRaycasts(true);
            }
        });
    }
    if (auto* button = incomeFloatingButton.get()) {
        // Clear drops all earlier listeners on this button, not only those of this object, so one
        // press queues the panel once.
        button->onClick.Clear();
        Engine::Ref<Canvas::IncomeOffer> panel = view;
        button->onClick.Subscribe(this, [panel] {
            auto* queue = Managers::PanelQueue::PanelQueueManager::Instance();
            if (auto* p = panel.get(); p != nullptr && queue != nullptr) queue->Enqueue(p);
        });
    }
}

}  // namespace Game::qmr
