/*
 * Drives the piggy bank panel from the saved data and the configuration. Show resets the panel,
 * then refreshes the video part and the purchase part. A rewarded video ends in
 * RVButtonRewardAction, which counts it or pays the retrieval and calls Show again to redraw from
 * the saved values. OpenPiggyBank plays the breaking of a bought bank and finishes in PayRoutine,
 * which hands control back through _close. Initialize has to come before Show, because the flag it
 * stores decides whether the video button appears.
 */
#include "Corvane/PiggyBank/GemPiggyBank.h"

#include "Corvane/PiggyBank/OpenBehaviour.h"
#include "Corvane/PiggyBank/PiggyBankRules.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "Game/Utils/LiveOps/RewardPayment.h"
#include "Game/Utils/Time/ClockRules.h"
#include "engine/Core/Clock.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Corvane::PiggyBank {

using Game::Core::Config::ABConfigsHandler;

namespace {

const PiggyBankRules::Config& Config() {
    return ABConfigsHandler::piggyBankConfig;
}

bool UseGems() {
    return ABConfigsHandler::gemConfig.useGems;
}

}  // namespace

void GemPiggyBank::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Game::Managers::PersistentDataManager>();
}

void GemPiggyBank::OnEnable() {
    GameBehaviour::OnEnable();
    // The reward callback reaches the panel through this Ref and a null test, so it does nothing
    // when the panel can no longer be reached.
    Engine::Ref<GemPiggyBank> self(this);
    Game::Utils::LiveOps::RewardPayment::Bind(this, rvButton.get(), rvPayment.get(), "PiggyBankRV", [self] {
        if (auto* panel = self.get()) panel->RVButtonRewardAction();
    });
    if (auto* button = iapButton.get())
        button->onClick.Subscribe(this, [this] {
            // Looked up at the press, so the purchase function may be set after the panel is
            // enabled. While it is empty, a press does nothing.
            if (purchaseProduct) purchaseProduct(ABConfigsHandler::productIdsConfig.piggyBankProductId);
        });
    // Reads _close at the press and so uses the callback of the latest Show.
    if (auto* button = closeButton.get())
        button->onClick.Subscribe(this, [this] { Game::Utils::LiveOps::PanelState::HandBack(_close); });
}

// Releases what OnEnable bound, with the same owner pointer, before the base class is disabled.
void GemPiggyBank::OnDisable() {
    Game::Utils::LiveOps::RewardPayment::Unbind(this, rvButton.get(), rvPayment.get());
    for (auto* button : {iapButton.get(), closeButton.get()})
        if (button != nullptr) button->onClick.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

// Also undoes OpenPiggyBank, which leaves the canvas faded out and closed to input.
void GemPiggyBank::ResetPanel() {
    if (auto* group = canvas.get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // A countdown from an earlier Show must end here, as RefreshVideoButton may start a new one
    // and overwrite the handle.
    StopRoutine(_countdown);
    _countdown = {};
    adsNeeded = Config().numberOfAdsToRetrieve;
    if (auto* button = rvButton.get()) button->gameObject()->SetActive(_canRetrieveWithAd);
    if (auto* text = amount.get()) text->SetText(std::to_string(Config().totalAmount));
    // Whole-number division: a total of 1001 shows 500 as its middle mark.
    if (auto* text = midAmount.get()) text->SetText(std::to_string(Config().totalAmount / 2));
    if (auto* text = rvButtonText.get())
        text->SetText("<sprite=9> " + std::to_string(Config().amountToRetrieveWithAd));
}

void GemPiggyBank::Initialize(bool canRetrieveWithAd, std::function<void()> piggyAmountChanged) {
    _canRetrieveWithAd = canRetrieveWithAd;
    _onPiggyBankAmountChanged = std::move(piggyAmountChanged);
    ResetPanel();
}

void GemPiggyBank::Show(std::function<void()> close, bool offer) {
    // Comes first because RefreshVideoButton relies on the adsNeeded set there and on the old
    // countdown being stopped.
    ResetPanel();
    if (auto* open = openBehaviour.get()) open->Reset();
    // The parameter is a copy, so RVButtonRewardAction can pass _close itself and have it moved
    // back in here.
    _close = std::move(close);
    RefreshVideoButton();
    RefreshPurchaseButtons(offer);
}

bool GemPiggyBank::VideoAvailable() const {
    if (persistentDataManager == nullptr) return false;
    return PiggyBankRules::CanRetrieveWithVideo(Config(), persistentDataManager->PiggyBankAmount(),
                                                persistentDataManager->RvPiggyBankLastTime(),
                                                Engine::Clock::Now());
}

void GemPiggyBank::RefreshVideoButton() {
    if (persistentDataManager == nullptr) return;
    // A retrieval stamped after now (the clock went back) counts from now: the wait ends at the
    // next midnight, not at the far date.
    Engine::DateTime now = Engine::Clock::Now();
    if (persistentDataManager->RvPiggyBankLastTime() > now) {
        persistentDataManager->persistentData().RvPiggyBankLastTime = now;
        persistentDataManager->Save();
    }
    // The progress text, such as "1/3", is set only when a retrieval takes more than one video.
    if (adsNeeded > 1) {
        adsWatched = persistentDataManager->RVsPiggyBankCounter();
        if (auto* text = rvAdsNeededButtonText.get())
            text->SetText(std::to_string(adsWatched) + "/" + std::to_string(adsNeeded));
    }
    piggyBankAmount = persistentDataManager->PiggyBankAmount();
    // A content of 250 in a bank of 1000 fills 0.25 of the bar. A capacity of 0 shows an empty bar
    // instead of dividing by zero.
    if (auto* bar = fillBar.get())
        bar->SetFillAmount(
            Config().totalAmount > 0 ? piggyBankAmount / static_cast<float>(Config().totalAmount) : 0.0f);
    if (auto* text = rvCountdown.get()) text->gameObject()->SetActive(false);
    bool available = VideoAvailable();
    bool retrievedToday = !Game::Utils::Time::ClockRules::IsLaterDay(
        persistentDataManager->RvPiggyBankLastTime(), Engine::Clock::Now());
    // The video can be closed for two reasons: too little content or a retrieval already made
    // today. Only the second ends with time, so only it gets the countdown, which takes the place
    // of the progress text.
    if (!available && retrievedToday) {
        if (auto* text = rvAdsNeededButtonText.get()) text->SetText("");
        if (auto* text = rvCountdown.get()) text->gameObject()->SetActive(true);
        _countdown = StartRoutine(CountdownRoutine());
    }
    if (auto* button = rvButton.get()) button->SetInteractable(available);
}

// With a total of 1000, "Half!" shows from 500 up to but not including 600, and nothing from there
// until the bank is full. At 1000 the purchase button opens, and "Offer!" appears if the caller
// asks for it and the configuration allows it.
void GemPiggyBank::RefreshPurchaseButtons(bool offer) {
    float content = persistentDataManager != nullptr ? persistentDataManager->PiggyBankAmount() : 0.0f;
    float total = static_cast<float>(Config().totalAmount);
    std::string badgeText;
    // Without the test of total, a bank with no capacity would count as full, since 0 >= 0.
    bool full = total > 0.0f && content >= total;
    if (full && offer && Config().discountPopUpEnabled) badgeText = "Offer!";
    if (!full && content >= 0.5f * total && content < 0.6f * total && total > 0.0f) badgeText = "Half!";
    if (auto* text = badge.get()) text->SetText(badgeText);
    if (auto* button = iapButton.get()) button->SetInteractable(full);
}

void GemPiggyBank::RVButtonRewardAction() {
    // Checked again because the content or the day may have changed since the button was
    // refreshed.
    if (persistentDataManager == nullptr || !VideoAvailable()) return;
    int counter = persistentDataManager->RVsPiggyBankCounter() + 1;
    // The counter already includes this video. With three needed and one saved it is 2, so the
    // video is only recorded; the next one makes 3 and goes on to the payment.
    if (adsNeeded > 1 && counter < adsNeeded) {
        persistentDataManager->IncreaseRVPiggyBankCounter();
        Show(_close, false);
        return;
    }
    int retrieved = Config().amountToRetrieveWithAd;
    auto currency =
        UseGems() ? Game::Managers::SpecialCurrency::Gems : Game::Managers::SpecialCurrency::Skipits;
    persistentDataManager->PayPiggyBankRetrieval(static_cast<float>(retrieved), currency);
    Game::Utils::LiveOps::LiveOpsReports::ReportTransaction(UseGems() ? "Gem" : "Skipit",
                                                            Engine::BigInteger(retrieved), "PiggyBankRV");
    // Called after the payment, so the listener and the Show below work from the updated data.
    if (_onPiggyBankAmountChanged) _onPiggyBankAmountChanged();
    Show(_close, false);
}

void GemPiggyBank::OpenPiggyBank(int amountValue) {
    if (auto* group = canvas.get()) {
        Engine::Tweening::Tweens::Fade(group, 0.0f, 0.5f).SetUpdate(true);
        // Input is closed at once, while the fade still runs for half a second, so the panel's
        // buttons cannot be pressed meanwhile.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    auto* open = openBehaviour.get();
    // Without a breaking animation the panel goes straight to the closing wait.
    if (open == nullptr) {
        StartRoutine(PayRoutine(amountValue));
        return;
    }
    Engine::Ref<GemPiggyBank> self(this);
    open->StartAnimation(
        [self, amountValue] {
            if (auto* panel = self.get()) panel->StartRoutine(panel->PayRoutine(amountValue));
        },
        amountValue);
}

Engine::Routine GemPiggyBank::PayRoutine(int) {
    // The purchase was credited when it succeeded; the breaking only shows it.
    co_await Engine::WaitForSecondsRealtime(3.0f);
    Game::Utils::LiveOps::PanelState::HandBack(_close);
}

// Updates the text about once a minute, enough for a display in hours and minutes, and notices the
// new day on the same beat. The short first wait comes before the first text.
Engine::Routine GemPiggyBank::CountdownRoutine() {
    while (true) {
        co_await Engine::WaitForSeconds(0.5f);
        if (persistentDataManager == nullptr) co_return;
        Engine::DateTime now = Engine::Clock::Now();
        if (Game::Utils::Time::ClockRules::IsLaterDay(persistentDataManager->RvPiggyBankLastTime(), now)) {
            // Cleared before the refresh, which may store a new countdown in the same handle;
            // clearing it afterwards would lose that one.
            _countdown = {};
            RefreshVideoButton();
            co_return;
        }
        if (auto* text = rvCountdown.get())
            text->SetText(PiggyBankRules::CountdownText(originalCountdown,
                                                        persistentDataManager->RvPiggyBankLastTime(), now));
        co_await Engine::WaitForSeconds(60.0f);
    }
}

}  // namespace Corvane::PiggyBank
