/*
 * Drives one of two views of the rocket buy button and passes on to it what the base asks to show.
 * SelectView picks the view on first use and hands its gem button to the base; the video button is
 * wired here. The base's Show... hooks and the public toggles go through View(), so they may run
 * before Awake, and each does nothing when no view was found. A press on the widget goes to the
 * view's video button, whose rewardAction leads back to OnVideoWatched.
 */
#include "Game/UI/Buttons/Others/BuyRocketButton.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/UI/Buttons/Others/BuyRocketButtonViewDefault.h"
#include "Game/UI/Buttons/Others/BuyRocketButtonViewV2.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"

namespace Game::UI::Buttons::Others {

// The chosen view and both flags are left at their defaults, so the copy picks and wires its own
// view instead of driving the original's.
BuyRocketButton::BuyRocketButton(const BuyRocketButton& other)
    : Engine::Clonable<BuyRocketButton, BoostUpgradeButton>(other),
      defaultView(other.defaultView),
      improvedUIView(other.improvedUIView),
      IsInteractable(other.IsInteractable) {}

// The flag is set before the views are looked at, so the choice is final: a later change of the
// config has no effect, and a missing view is warned about once and not searched for again.
void BuyRocketButton::SelectView() {
    if (_isViewSelected) return;
    _isViewSelected = true;
    const bool improved = Core::Config::ABConfigsHandler::upgradesUiImprovementsConfig.enabled;
    BuyRocketButtonViewBase* chosen = improved ? static_cast<BuyRocketButtonViewBase*>(improvedUIView.get())
                                               : static_cast<BuyRocketButtonViewBase*>(defaultView.get());
    if (BuyRocketButtonViewV2* v2 = improvedUIView.get()) v2->gameObject()->SetActive(improved);
    if (BuyRocketButtonViewDefault* plain = defaultView.get()) plain->gameObject()->SetActive(!improved);
    if (chosen == nullptr) {
        Engine::Debug::LogWarning(std::string("[Upgrades] the rocket buy button has no ") +
                                  (improved ? "improved" : "default") + " view: it shows nothing");
        return;
    }
    _view = chosen;
    // The gem payment is the base's; it listens to the chosen view's gem button.
    gemButton = chosen->gemButton;
}

BuyRocketButtonViewBase* BuyRocketButton::View() {
    SelectView();
    return _view.get();
}

void BuyRocketButton::Awake() {
    BoostUpgradeButton::Awake();
    SelectView();
}

void BuyRocketButton::Start() {
    // The view gets its controller before the base's Start, so a hook called from there already
    // finds it set.
    if (BuyRocketButtonViewBase* view = View()) view->Init(this);
    BoostUpgradeButton::Start();
}

void BuyRocketButton::SubscribeToEvents() {
    // The view must be chosen before the base subscribes, because the choice fills in gemButton.
    SelectView();
    BoostUpgradeButton::SubscribeToEvents();
    // A repeated call must not add the video handlers twice, or one watched video would be handled
    // twice.
    if (_viewListening) return;
    RVButton* rv = _view ? _view->rvButton.get() : nullptr;
    if (rv == nullptr) return;
    _viewListening = true;
    rv->rewardAction.Subscribe(this, [this] { OnVideoWatched(); });
    rv->onClickUnavailableAd.Subscribe(this, [this] { OnVideoUnavailable(); });
}

void BuyRocketButton::UnsubscribeFromEvents() {
    // Reads _view directly, since teardown has no reason to pick a view that was never used.
    if (RVButton* rv = _view ? _view->rvButton.get() : nullptr; rv != nullptr && _viewListening) {
        rv->rewardAction.Unsubscribe(this);
        rv->onClickUnavailableAd.Unsubscribe(this);
    }
    _viewListening = false;
    BoostUpgradeButton::UnsubscribeFromEvents();
}

void BuyRocketButton::OnClicked() {
    RVButton* rv = View() != nullptr ? _view->rvButton.get() : nullptr;
    if (rv == nullptr || !rv->enabled() || !CanUpgrade()) return;
    rv->OnPressed();
}

void BuyRocketButton::SetButtonsEnabled(bool on) {
    if (BuyRocketButtonViewBase* view = View()) view->SetBuyButtonsEnabled(on);
}

void BuyRocketButton::ToggleInteractable(bool on) {
    IsInteractable = on;
    if (BuyRocketButtonViewBase* view = View()) view->ToggleGroupInteractable(on);
}

void BuyRocketButton::ShowLevel(int level, bool locked) {
    BuyRocketButtonViewBase* view = View();
    if (view == nullptr) return;
    view->UpdateLevelText(level);
    view->ToggleLocked(locked);
    view->UpdateBuyText(locked);
}

// The gems argument is ignored because the view reads gemConfig.useGems itself.
void BuyRocketButton::ShowBuyButtons(bool /*gems*/) {
    if (BuyRocketButtonViewBase* view = View()) view->SetBuyButtonType();
}

void BuyRocketButton::ShowInteractable(bool on) {
    IsInteractable = on;
    if (BuyRocketButtonViewBase* view = View()) view->ToggleGroupInteractable(on);
}

void BuyRocketButton::OnUpgradedView() {
    if (BuyRocketButtonViewBase* view = View()) view->OnUpgradedRocket();
}

void BuyRocketButton::OnVideoUnavailable() {
    if (BuyRocketButtonViewBase* view = View()) view->OnClickUnavailableRV();
}

void BuyRocketButton::OnCloned(const Engine::CloneMap& map) {
    BoostUpgradeButton::OnCloned(map);
    map.Remap(defaultView);
    map.Remap(improvedUIView);
    // With the choice forgotten, the clone's next View() call picks again from the remapped
    // references.
    _view = {};
    _isViewSelected = false;
    _viewListening = false;
}

}  // namespace Game::UI::Buttons::Others
