/*
 * Shows a coin offer in a queued panel and pays it once per showing. Show fixes the amount, opens
 * the panel and keeps the caller's callback; the bound payment then leads to GetReward, while the
 * close button goes straight to ClosePanel. Both ways end in ClosePanel, which hands the callback
 * back. GetReward uses the amount stored by Show, so a change of income while the panel is open
 * does not alter it.
 */
#include "Game/qmr/LuckydropCanvas.h"

#include <algorithm>
#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "Game/Utils/LiveOps/RewardPayment.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::qmr {

Engine::BigInteger LuckydropCanvas::ComputeEarnings(float incomeMultiplier, int earningsMultiplier) {
    float product = incomeMultiplier * static_cast<float>(earningsMultiplier);
    // A product that is infinite, not a number, zero or negative gives 0 coins. Otherwise 0.5 x 5
    // = 2.5 gives 2 and 1.5 x 5 = 7.5 gives 8.
    if (!std::isfinite(product) || product <= 0.0f) return Engine::BigInteger(0);
    return Engine::BigInteger::RoundHalfToEven(static_cast<double>(product));
}

void LuckydropCanvas::Inject(Engine::Resolver& resolver) {
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

void LuckydropCanvas::Awake() {
    Utils::LiveOps::PanelState::SetVisible(canvasGroup.get(), false);
}

void LuckydropCanvas::OnEnable() {
    GameBehaviour::OnEnable();
    Engine::Ref<LuckydropCanvas> self(this);
    // The reward callback holds a Ref, so it does nothing once the panel has been destroyed.
    Utils::LiveOps::RewardPayment::Bind(this, rvButton.get(), rvPayment.get(), "LuckyDropRV", [self] {
        if (auto* panel = self.get()) panel->GetReward();
    });
    if (auto* button = closeButton.get()) button->onClick.Subscribe(this, [this] { ClosePanel(); });
}

void LuckydropCanvas::OnDisable() {
    Utils::LiveOps::RewardPayment::Unbind(this, rvButton.get(), rvPayment.get());
    if (auto* button = closeButton.get()) button->onClick.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

bool LuckydropCanvas::CanShow() {
    return Core::Config::ABConfigsHandler::luckydropConfig.enabled;
}

void LuckydropCanvas::Show(std::function<void()> onClosed) {
    float income = upgradesManager != nullptr ? upgradesManager->GetCurrentIncomeMultiplier() : 1.0f;
    earnings = ComputeEarnings(income, Core::Config::ABConfigsHandler::luckydropConfig.earningsMultiplier);
    if (auto* text = amountTxt.get()) text->SetText(earnings.ToString());
    OpenPanel();
    onClose = std::move(onClosed);
}

void LuckydropCanvas::OpenPanel() {
    _open = true;
    Utils::LiveOps::PanelState::SetVisible(canvasGroup.get(), true);
}

void LuckydropCanvas::ClosePanel() {
    // State and visibility change before the callback is handed back, so code run from there finds
    // the panel closed.
    _open = false;
    Utils::LiveOps::PanelState::SetVisible(canvasGroup.get(), false);
    Utils::LiveOps::PanelState::HandBack(onClose);
}

void LuckydropCanvas::GetReward() {
    if (!_open) return;  // one payment per showing
    // The event carries an int, so 3000000000 coins are raised as 2147483647.
    onClaimLuckydropReward.Invoke(static_cast<int>(std::min<int64_t>(earnings.ToInt64(), 2147483647)));
    Utils::LiveOps::LiveOpsReports::ReportTransaction("Coin", earnings, "LuckyDropRV");
    ClosePanel();
}

}  // namespace Game::qmr
