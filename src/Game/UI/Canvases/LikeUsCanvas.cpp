/*
 * Waits for the plane tier signal, shows the prompt once its conditions hold, and passes a "yes"
 * on to the platform's rating request. Start adds the listener, connects the buttons and hides the
 * canvas; the first showing from the signal removes the listener again. The _listening flag
 * records whether that registration is still held, so OnDestroy knows if there is anything to
 * remove.
 */
#include "Game/UI/Canvases/LikeUsCanvas.h"

#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Di/Resolver.h"
#include "platform/RatePrompt/RatePrompt.h"

namespace Game::UI::Canvases {

using Halvorn::SignalHub::SignalHub;

void LikeUsCanvas::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

void LikeUsCanvas::Start() {
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().AddListener(this, &LikeUsCanvas::OnPlaneTierUpgraded);
    _listening = true;
    // The handlers hold a Ref and look it up at each click, so a click does nothing once the Ref
    // yields null.
    Engine::Ref<LikeUsCanvas> self(this);
    if (Engine::UI::Button* yes = yesButton.get())
        yes->onClick.Subscribe(this, [self] {
            if (LikeUsCanvas* c = self.get()) c->OnButtonClicked("yes");
        });
    if (Engine::UI::Button* no = noButton.get())
        no->onClick.Subscribe(this, [self] {
            if (LikeUsCanvas* c = self.get()) c->OnButtonClicked("no");
        });
    HideLikeUsCanvas();
}

void LikeUsCanvas::OnDestroy() {
    // Skipped when the prompt has already been shown, since the listener was removed then.
    if (_listening)
        SignalHub::Get<Signals::PlaneTierUpgradedSignal>().RemoveListener(this,
                                                                          &LikeUsCanvas::OnPlaneTierUpgraded);
    _listening = false;
}

void LikeUsCanvas::OnPlaneTierUpgraded(bool active) {
    // Only a false signal passes. An early return keeps the listener, so a later signal can still
    // show the prompt.
    if (active || scenesManager == nullptr || upgradesManager == nullptr) return;
    if (scenesManager->GetActiveSceneLevelIndex() != 0) return;
    if (upgradesManager->GetCurrentLevelUpgradeTier(Managers::Upgrades::UpgradeType::Engine) != 2) return;
    ShowLikeUsCanvas();
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().RemoveListener(this,
                                                                      &LikeUsCanvas::OnPlaneTierUpgraded);
    _listening = false;
}

void LikeUsCanvas::ShowLikeUsCanvas() {
    if (Engine::UI::Canvas* c = canvas.get()) c->SetEnabled(true);
}

void LikeUsCanvas::HideLikeUsCanvas() {
    if (Engine::UI::Canvas* c = canvas.get()) c->SetEnabled(false);
}

bool LikeUsCanvas::IsShown() const {
    const Engine::UI::Canvas* c = canvas.get();
    return c != nullptr && c->enabled();
}

void LikeUsCanvas::OnButtonClicked(const std::string& answer) {
    // Hidden for either answer; only the exact text "yes" goes on to the rating.
    HideLikeUsCanvas();
    if (answer == "yes") OpenRateBox("Great to hear!", "Would you like to leave a rating?");
}

void LikeUsCanvas::OpenRateBox(const std::string& titleString, const std::string& messageString) {
    Platform::RatePrompt::RateDialog dialog;
    dialog.title = titleString;
    dialog.message = messageString;
    // The texts must be configured before the review is requested.
    Platform::RatePrompt::RatePrompt::Configure(dialog);
    Platform::RatePrompt::RatePrompt::RequestReview();
    Platform::RatePrompt::RatePrompt::ClearDisplayConditions();
}

void LikeUsCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvas);
    map.Remap(yesButton);
    map.Remap(noButton);
    // The flag stands for this object's own registration, which only Start makes.
    _listening = false;
}

}  // namespace Game::UI::Canvases
