/*
 * Connects the save game's amount events to counter widgets. The base class ties subscribing to
 * enable and disable, and the derived drivers choose the event, filter it and pass it through
 * Forward. Start writes the current amount silently and then decides whether the object stays
 * visible, so injection has to come before both enabling and starting. The _subscribed flag keeps
 * the subscribe and unsubscribe calls paired.
 */
#include "Game/UI/CurrencyCounters/CurrencyCounterDrivers.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::CurrencyCounters {

using Core::Config::ABConfigsHandler;
using Managers::SpecialCurrency;

void CurrencyCounterDriver::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void CurrencyCounterDriver::OnEnable() {
    GameBehaviour::OnEnable();
    // Runs after the base has been enabled; OnDisable undoes the two steps in reverse order.
    SubscribeToEvents();
}

void CurrencyCounterDriver::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

// Common end of the drivers' change handlers. A driver without a widget drops the change.
void CurrencyCounterDriver::Forward(const Engine::BigInteger& previous, const Engine::BigInteger& amount) {
    if (CurrencyCounter* counter = currencyCounter.get()) counter->OnCurrencyAmountChanged(previous, amount);
}

// ---- coins --------------------------------------------------------------------------------------

void CoinsCurrencyCounter::SubscribeToEvents() {
    // Without a save game the flag stays false, so a later enable can still subscribe once one has
    // been injected.
    if (_subscribed || persistentDataManager == nullptr) return;
    _subscribed = true;
    persistentDataManager->OnCoinsAmountChanged.Subscribe(this, &CoinsCurrencyCounter::OnCoinsAmountChanged);
}

void CoinsCurrencyCounter::UnsubscribeFromEvents() {
    // Skips the removal when nothing was added, for example after an enable without a save game.
    if (!_subscribed) return;
    _subscribed = false;
    if (persistentDataManager != nullptr)
        persistentDataManager->OnCoinsAmountChanged.Unsubscribe(this,
                                                                &CoinsCurrencyCounter::OnCoinsAmountChanged);
}

void CoinsCurrencyCounter::Start() {
    if (persistentDataManager == nullptr) return;
    // No punch here, since the first fill is not a change. It also comes before the hiding below,
    // so the text is right if the object is shown later.
    if (CurrencyCounter* counter = currencyCounter.get())
        counter->SetText(persistentDataManager->GetCoinsAmount(), false);
    if (persistentDataManager->ReplayingLevelFromHangar()) gameObject()->SetActive(false);
}

void CoinsCurrencyCounter::OnCoinsAmountChanged(const Engine::BigInteger& previous,
                                                const Engine::BigInteger& amount) {
    Forward(previous, amount);
}

// ---- gems ---------------------------------------------------------------------------------------

void GemCurrencyCounter::Awake() {
    // A widget assigned beforehand wins; otherwise the one on the same object is used.
    if (!currencyCounter) currencyCounter = GetComponent<CurrencyCounter>();
}

void GemCurrencyCounter::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    // Unlike the coins driver, this one goes on without a save game, because the gem setting is a
    // second source that does not depend on it. The removal below repeats the same null check.
    if (persistentDataManager != nullptr)
        persistentDataManager->OnSpecialCurrencyAmountChanged.Subscribe(
            this, &GemCurrencyCounter::OnSpecialCurrencyAmountChanged);
    ABConfigsHandler::onGemSettingEnabled.Subscribe(this, &GemCurrencyCounter::OnGemSettingEnabled);
}

void GemCurrencyCounter::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    if (persistentDataManager != nullptr)
        persistentDataManager->OnSpecialCurrencyAmountChanged.Unsubscribe(
            this, &GemCurrencyCounter::OnSpecialCurrencyAmountChanged);
    ABConfigsHandler::onGemSettingEnabled.Unsubscribe(this, &GemCurrencyCounter::OnGemSettingEnabled);
}

void GemCurrencyCounter::Start() {
    if (persistentDataManager == nullptr) return;
    if (CurrencyCounter* counter = currencyCounter.get())
        counter->SetText(persistentDataManager->GemAmount(), false);
    // Either condition alone hides the counter: a replay from the hangar hides it even with gems
    // on, and gems off hides it on any level.
    if (persistentDataManager->ReplayingLevelFromHangar() || !ABConfigsHandler::gemConfig.useGems)
        gameObject()->SetActive(false);
}

void GemCurrencyCounter::OnSpecialCurrencyAmountChanged(const Engine::BigInteger& previous,
                                                        const Engine::BigInteger& amount,
                                                        SpecialCurrency currency) {
    // One event serves several special currencies, so without this test a skipits change would
    // punch the gem counter and show a wrong sum.
    if (currency == SpecialCurrency::Gems) Forward(previous, amount);
}

void GemCurrencyCounter::OnGemSettingEnabled(bool enabled) {
    // Lets a setting that changes after Start still show or hide the counter.
    gameObject()->SetActive(enabled);
}

// ---- skipits ------------------------------------------------------------------------------------

void SkipitsCurrencyCounter::SubscribeToEvents() {
    // The save game is the only source here, so there is nothing to subscribe to without it.
    if (_subscribed || persistentDataManager == nullptr) return;
    _subscribed = true;
    persistentDataManager->OnSpecialCurrencyAmountChanged.Subscribe(
        this, &SkipitsCurrencyCounter::OnSpecialCurrencyAmountChanged);
}

void SkipitsCurrencyCounter::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    if (persistentDataManager != nullptr)
        persistentDataManager->OnSpecialCurrencyAmountChanged.Unsubscribe(
            this, &SkipitsCurrencyCounter::OnSpecialCurrencyAmountChanged);
}

void SkipitsCurrencyCounter::Start() {
    if (persistentDataManager == nullptr) return;
    // All three conditions must hold. With gems off and no replay, a level counter of 0 keeps it
    // hidden and 1 shows it. useGems is tested the opposite way in the gem driver, so at start the
    // two are not both left visible.
    const bool shown = !ABConfigsHandler::gemConfig.useGems &&
                       persistentDataManager->CurrentLevelCounter() > 0 &&
                       !persistentDataManager->ReplayingLevelFromHangar();
    if (CurrencyCounter* counter = currencyCounter.get())
        counter->SetText(persistentDataManager->SkipitsAmount(), false);
    gameObject()->SetActive(shown);
}

void SkipitsCurrencyCounter::OnSpecialCurrencyAmountChanged(const Engine::BigInteger& previous,
                                                            const Engine::BigInteger& amount,
                                                            SpecialCurrency currency) {
    // The counterpart of the gem filter: the same event arrives here, and gem changes are ignored.
    if (currency == SpecialCurrency::Skipits) Forward(previous, amount);
}

}  // namespace Game::UI::CurrencyCounters
