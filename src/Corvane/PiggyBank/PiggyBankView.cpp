/*
 * Adds to the piggy bank's saved content as plane tickets are spent, shows the bank in a fading
 * panel and credits its store purchases. A ticket change runs through PiggyBankRules::Fill into
 * the persistent data, and both filling and paying out end by raising the static
 * OnPiggyBankAmountChanged event. Inject must supply the manager before the view can listen, fill
 * or pay, and Start must choose piggyBank before Show or GrantPurchase has a panel to drive. Show
 * keeps the caller's callback until Close hands it back.
 */
#include "Corvane/PiggyBank/PiggyBankView.h"

#include "Corvane/PiggyBank/APiggyType.h"
#include "Corvane/PiggyBank/PiggyBankRules.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"

namespace Corvane::PiggyBank {

using Game::Core::Config::ABConfigsHandler;

void PiggyBankView::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Game::Managers::PersistentDataManager>();
}

void PiggyBankView::OnEnable() {
    GameBehaviour::OnEnable();
    ListenToTickets();
}

// Called from both OnEnable and Start, so injection may come before or after the first enable.
// Whichever call first finds the manager subscribes, and the _listening comparison stops the other
// from subscribing twice.
void PiggyBankView::ListenToTickets() {
    if (persistentDataManager == nullptr || _listening == persistentDataManager) return;
    // A token: dropping it is safe even when the save game has gone first at shutdown.
    _listening = persistentDataManager;
    _ticketsChanged = persistentDataManager->OnPlaneTicketsAmountChanged.Subscribe(
        [this](const Engine::BigInteger& previous, const Engine::BigInteger& current) {
            OnTicketsChanged(previous, current);
        });
}

void PiggyBankView::OnDisable() {
    _ticketsChanged = {};
    // Must be cleared along with the subscription: otherwise ListenToTickets would take the view
    // for already listening and the next OnEnable would not subscribe again.
    _listening = nullptr;
    GameBehaviour::OnDisable();
}

void PiggyBankView::Start() {
    ListenToTickets();
    const auto& config = ABConfigsHandler::piggyBankConfig;
    piggyBank = config.gemsInsteadOfCoins ? gemPiggyBankPanel : goldPiggyBankPanel;
    // When the configured variant is not assigned, the other one stands in, gems first. With
    // neither assigned piggyBank stays empty, which is why each use of it checks get().
    if (!piggyBank) piggyBank = gemPiggyBankPanel ? gemPiggyBankPanel : goldPiggyBankPanel;
    if (auto* panel = piggyBank.get())
        panel->Initialize(config.canRetrieveWithAd, [] { OnPiggyBankAmountChanged.Invoke(); });
    if (auto* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void PiggyBankView::OnTicketsChanged(const Engine::BigInteger& previous, const Engine::BigInteger& current) {
    if (persistentDataManager == nullptr) return;
    // The event reports gains as well as spending. Going from 10 tickets to 7 gives 3 spent; going
    // from 7 to 10 gives -3 and is ignored below.
    Engine::BigInteger spent = previous - current;
    if (spent <= Engine::BigInteger(0)) return;
    float content = persistentDataManager->PiggyBankAmount();
    float filled = PiggyBankRules::Fill(ABConfigsHandler::piggyBankConfig, content,
                                        static_cast<double>(spent.ToInt64()));
    // Fill may return the content unchanged; then there is nothing to store and listeners are not
    // woken.
    if (filled == content) return;
    persistentDataManager->SetPiggyBankAmount(filled);
    OnPiggyBankAmountChanged.Invoke();
}

bool PiggyBankView::CanShow() {
    return ABConfigsHandler::piggyBankConfig.enabled;
}

void PiggyBankView::Show(std::function<void()> onClosed) {
    close = std::move(onClosed);
    _open = true;
    if (auto* group = canvasGroup.get()) {
        Engine::Tweening::Tweens::Fade(group, 1.0f, 0.5f).SetUpdate(true);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // The panel keeps this callback and may run it after the view is gone, so it holds a Ref and
    // checks it instead of capturing this.
    Engine::Ref<PiggyBankView> self(this);
    if (auto* panel = piggyBank.get())
        panel->Show(
            [self] {
                if (auto* view = self.get()) view->Close();
            },
            offer);
    // The offer flag counts for one showing: the next Show passes false unless SetOffer is called
    // again.
    offer = false;
}

void PiggyBankView::Close() {
    // Cleared before the callback is handed back, so code reached from there already sees IsOpen()
    // as false.
    _open = false;
    if (auto* group = canvasGroup.get()) {
        Engine::Tweening::Tweens::Fade(group, 0.0f, 0.5f).SetUpdate(true);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    Game::Utils::LiveOps::PanelState::HandBack(close);
}

bool PiggyBankView::GrantPurchase(const std::string& productId) {
    if (persistentDataManager == nullptr) return false;
    const auto& ids = ABConfigsHandler::productIdsConfig;
    const int total = ABConfigsHandler::piggyBankConfig.totalAmount;
    int paid = 0;
    float remaining = 0.0f;
    if (productId == ids.piggyBankProductId || productId == ids.piggyBankOfferProductId) {
        paid = total;
    } else if (productId == ids.piggyBankHalfProductId) {
        // With a total of 500, the half product pays 250 and leaves 250 in the bank; the full and
        // offer products pay 500 and leave 0.
        paid = total / 2;
        remaining = static_cast<float>(paid);
    } else {
        return false;
    }
    // Credited here, before any animation: the breaking taps only show what was bought.
    bool gems = ABConfigsHandler::gemConfig.useGems;
    auto& record = persistentDataManager->persistentData();
    Engine::BigInteger& balance = gems ? record.gemAmount : record.skipitsAmount;
    // balance refers to the live record, so the old amount has to be copied before the credit for
    // the change event to report both.
    Engine::BigInteger old = balance;
    // Has to come before OpenPiggyBank, whose single save then covers the new balance together
    // with the new content.
    balance = balance + Engine::BigInteger(paid);
    persistentDataManager->OpenPiggyBank(remaining);  // content, forced state 0, one save
    persistentDataManager->OnSpecialCurrencyAmountChanged.Invoke(
        old, balance,
        gems ? Game::Managers::SpecialCurrency::Gems : Game::Managers::SpecialCurrency::Skipits);
    Game::Utils::LiveOps::LiveOpsReports::ReportTransaction(gems ? "Gem" : "Skipit", Engine::BigInteger(paid),
                                                            gems ? "ShopGemIAP" : "ShopSkipitIAP");
    if (auto* panel = piggyBank.get()) panel->OpenPiggyBank(paid);
    OnPiggyBankAmountChanged.Invoke();
    return true;
}

}  // namespace Corvane::PiggyBank
