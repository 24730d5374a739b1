/*
 * Limits how many paid videos the ticket shop button gives per recharge window. The saved use
 * count drives everything: a payment raises it, the timer's finished event lowers it, and both go
 * through SetUsedBeforeTimerFinishedAmount, which refreshes the label and the cooldown together.
 * Update redraws the countdown texts and performs a timer restart that the finished event asked
 * for. Start applies the saved count, so a cooldown survives a restart of the game.
 */
#include "Game/UI/Buttons/Others/RVPlaneTicketsShopButton.h"

#include <algorithm>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Others/Others/TimerListener.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Others/RVSkipitIcon.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Buttons::Others {

namespace {
const auto& Config() {
    return Core::Config::ABConfigsHandler::planeTicketsConfig;
}
}  // namespace

void RVPlaneTicketsShopButton::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void RVPlaneTicketsShopButton::Start() {
    // Set first, since the countdown is computed from timerSeconds.
    if (auto* timer = timerListener.get()) timer->timerSeconds = Config().rvRechargeSeconds;
    CreateSkipitBadge();
    CooldownTest();
    RefreshLabels();
    if (Engine::UI::Text* oneByOne = oneByOneRechargeTimeText.get())
        oneByOne->gameObject()->SetActive(Config().fillRVUsesOneByOne && Used() > 0);
}

void RVPlaneTicketsShopButton::OnEnable() {
    GameBehaviour::OnEnable();
    if (RVButton* button = rvButton.get()) button->rewardAction.Subscribe(this, [this] { OnVideoPaid(); });
    // The event is static and reports every badge, so only one tied to this button's own RVButton
    // leads to a replacement.
    UI::Others::RVSkipitIcon::onFinishedDisappearing.Subscribe(this, [this](UI::Others::RVSkipitIcon* icon) {
        if (icon != nullptr && icon->rvButton.get() == rvButton.get()) CreateSkipitBadge();
    });
    if (persistentDataManager != nullptr)
        persistentDataManager->onFinishedTimer.Subscribe(
            this, [this](Managers::PersistentData::TimerPersistentData& r) {
                auto* timer = timerListener.get();
                // The event is shared by all saved timers; the id picks out this button's own.
                if (timer == nullptr || r.id != timer->timerPersistentDataId) return;
                if (!Config().fillRVUsesOneByOne) {
                    // Without one-by-one refill a single finish gives back the whole window, and
                    // the next paid video starts a new one.
                    SetUsedBeforeTimerFinishedAmount(0);
                    return;
                }
                // One use back per whole lapse, never more than were used.
                int back = std::min(timer->GetTimeLapsesPassedSinceTimerStartedAmount(), Used());
                // With 3 uses and 1 lapse, back is 1 and 2 uses remain, so the timer must run
                // again. With 3 uses and 5 lapses, back is capped at 3, the count reaches 0 and
                // the text is hidden.
                SetUsedBeforeTimerFinishedAmount(std::max(0, Used() - back));
                if (Used() <= 0) {
                    if (Engine::UI::Text* oneByOne = oneByOneRechargeTimeText.get())
                        oneByOne->gameObject()->SetActive(false);
                } else {
                    // The restart waits for Update, so the timer is not started again from inside
                    // its own finished event.
                    _restartNextFrame = true;
                }
            });
}

void RVPlaneTicketsShopButton::OnDisable() {
    if (RVButton* button = rvButton.get()) button->rewardAction.Unsubscribe(this);
    UI::Others::RVSkipitIcon::onFinishedDisappearing.Unsubscribe(this);
    if (persistentDataManager != nullptr) persistentDataManager->onFinishedTimer.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void RVPlaneTicketsShopButton::Update() {
    if (_restartNextFrame) {
        _restartNextFrame = false;
        if (auto* timer = timerListener.get()) timer->StartTimer();
    }
    std::string remaining = GetRemainingTimeTimeFormattedString();
    // Written only during a cooldown, the one time this text can be showing.
    if (Engine::UI::Text* full = fullRechargeTimeText.get(); full != nullptr && _coolingDown)
        full->SetText(remaining);
    if (Engine::UI::Text* oneByOne = oneByOneRechargeTimeText.get();
        oneByOne != nullptr && oneByOne->gameObject()->activeSelf())
        oneByOne->SetText("+1 in " + remaining);
}

int RVPlaneTicketsShopButton::Used() const {
    return persistentDataManager != nullptr
               ? persistentDataManager->RvPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount()
               : 0;
}

void RVPlaneTicketsShopButton::AddUsedBeforeTimerFinishedAmount(int amount) {
    SetUsedBeforeTimerFinishedAmount(Used() + amount);
}

void RVPlaneTicketsShopButton::SetUsedBeforeTimerFinishedAmount(int amount) {
    if (persistentDataManager != nullptr)
        persistentDataManager->SetRVPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount(amount);
    // Both calls read the count back through Used(), so they must follow the save. Without a data
    // manager Used() stays 0 and the button never cools down while rvsUseAmount is above 0.
    RefreshLabels();
    CooldownTest();
}

void RVPlaneTicketsShopButton::OnVideoPaid() {
    onRVButtonRewardAction.Invoke(this);
    if (Config().useUnlimitedRVs) return;
    // Must be tested before the use is added: only the first video of a window starts the timer,
    // and later ones leave the running countdown alone.
    if (Used() <= 0) {
        if (auto* timer = timerListener.get()) timer->StartTimer();
        if (Engine::UI::Text* oneByOne = oneByOneRechargeTimeText.get();
            oneByOne != nullptr && Config().fillRVUsesOneByOne)
            oneByOne->gameObject()->SetActive(true);
    }
    AddUsedBeforeTimerFinishedAmount(1);
}

// Does not remove an earlier badge, so it is called at start and then only after the old one has
// finished disappearing. A missing parent or template means no badge.
void RVPlaneTicketsShopButton::CreateSkipitBadge() {
    Engine::Transform* parent = rvSkipitIconParent.get();
    if (parent == nullptr || !rvSkipitIconTemplate) return;
    Engine::GameObject* go = Engine::Templates::Instantiate(rvSkipitIconTemplate.name(), parent, false);
    auto* badge = go != nullptr ? go->GetComponent<UI::Others::RVSkipitIcon>() : nullptr;
    if (badge == nullptr) {
        Engine::Debug::LogWarning("[TicketsShop] the skipit badge template \"" + rvSkipitIconTemplate.name() +
                                  "\" has no RVSkipitIcon; no badge");
        if (go != nullptr) Engine::Object::Destroy(go);
        return;
    }
    // The badge needs its button before Refresh, and the disappearing handler later compares this
    // same reference.
    badge->rvButton = rvButton;
    badge->Refresh();
    _badge = badge;
}

void RVPlaneTicketsShopButton::CooldownTest() {
    // If rvsUseAmount were 5, the fifth use would start the cooldown, and one use given back (4)
    // would end it.
    ToggleCooldown(!Config().useUnlimitedRVs && Used() >= Config().rvsUseAmount);
}

void RVPlaneTicketsShopButton::ToggleCooldown(bool on) {
    _coolingDown = on;
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(on ? 0.5f : 1.0f);
        group->SetInteractable(!on);
    }
    // With one-by-one refill the other text carries the countdown, so this one stays hidden.
    if (Engine::UI::Text* full = fullRechargeTimeText.get())
        full->gameObject()->SetActive(on && !Config().fillRVUsesOneByOne);
}

std::string RVPlaneTicketsShopButton::GetRemainingTimeTimeFormattedString() const {
    const auto* timer = timerListener.get();
    // An overdue timer, say 600 seconds long with 650 passed, gives -50 and is shown as 0; so is a
    // missing timer.
    double left = timer != nullptr ? timer->timerSeconds - timer->GetSecondsSinceStartedTimer() : 0.0;
    return Utils::Others::Extensions::ToTimeFormattedString(std::max(0.0, left));
}

void RVPlaneTicketsShopButton::RefreshLabels() {
    if (Engine::UI::Text* label = remainingRVsText.get()) {
        label->gameObject()->SetActive(!Config().useUnlimitedRVs);
        // A saved count above the limit, such as 5 uses with a limit of 3, shows 0/3 and not -2/3.
        label->SetText(std::to_string(std::max(0, Config().rvsUseAmount - Used())) + "/" +
                       std::to_string(Config().rvsUseAmount));
    }
}

void RVPlaneTicketsShopButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasGroup);
    map.Remap(rvButton);
    map.Remap(fullRechargeTimeText);
    map.Remap(oneByOneRechargeTimeText);
    map.Remap(remainingRVsText);
    map.Remap(timerListener);
    map.Remap(rvSkipitIconParent);
    _badge = nullptr;
}

}  // namespace Game::UI::Buttons::Others
