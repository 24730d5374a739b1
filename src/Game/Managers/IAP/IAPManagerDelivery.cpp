// IAPManager: crediting what the store delivered, exactly once, and what the game shows for it.

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/IAP/IAPDeveloperSwitches.h"
#include "Game/Managers/IAP/IAPManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/Shop/IShopTicketUpgradesService.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "platform/PublisherSdk/IPublisherSdk.h"
#include "platform/Store/LocalStore.h"

namespace Game::Managers::IAP {

using Core::Config::ABConfigsHandler;
using Others::Others::GameItemType;
using Others::Others::PlacementType;

// Takes one completed store transaction through its gates in order: a known role, not a restored
// consumable, then the ledger in Deliver. Finish is reached only when the ledger holds the
// transaction as delivered, and the result events come last. Transactions that are not the running
// purchase also come through here, so each branch compares _runningTransactionId before it touches
// the running state.
void IAPManager::OnStoreCompleted(const Platform::Store::Transaction& transaction) {
    const std::string& productId = transaction.productId;
    std::optional<ProductRole> role = IAPProducts::RoleOf(productId);
    if (!role) {
        // Not acknowledged: a later version of the game may know what to deliver.
        Engine::Debug::LogError("[IAP] " + transaction.transactionId + ": unknown product " + productId +
                                "; left unfinished");
        // Only the purchase the player is waiting for may be failed; another transaction with an
        // unknown product must not end it.
        if (_purchaseRunning && transaction.transactionId == _runningTransactionId)
            Fail(Platform::Store::PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // The starter packs are not consumables, so a restored one passes this check; Credit then
    // gives back its no ads but not its 10 units of currency.
    if (transaction.restored && IAPProducts::IsConsumable(*role)) {
        Engine::Debug::LogWarning("[IAP] " + transaction.transactionId + ": a restored " + productId +
                                  " is a consumable and is not credited");
        return;
    }
    Delivery delivery = Deliver(transaction, *role);
    if (delivery == Delivery::NotDelivered) {
        Engine::Debug::LogError(
            "[IAP] " + transaction.transactionId + " (" + productId +
            ") could not be delivered now; the store delivers it again at the next start");
        if (_purchaseRunning && transaction.transactionId == _runningTransactionId)
            Fail(Platform::Store::PurchaseFailureReason::Unknown);
        return;
    }
    // Must stay after Deliver, which has saved the credit by now. If the run ends between the two,
    // the transaction comes back, Deliver finds it marked delivered, and this line acknowledges it
    // without paying twice.
    store->Finish(transaction.transactionId);
    if (delivery == Delivery::AlreadyDelivered) {
        Engine::Debug::Log("[IAP] " + transaction.transactionId + " (" + productId +
                           ") was delivered before; acknowledged without a credit");
        // A repeated answer can still be the one the running purchase waits for. Without this call
        // _purchaseRunning would stay true and later requests would be ignored.
        EndRunningPurchase(transaction);
        return;
    }
    Engine::Debug::Log("[IAP] delivered " + productId + " (" + transaction.transactionId +
                       (transaction.restored ? ", restored)" : ")"));
    // The running state is cleared before AfterDelivery raises its events, so a listener that asks
    // IsPurchaseInProgress no longer counts this purchase, and one that starts another is not
    // turned away because of it. A transaction other than the running one is still announced, but
    // leaves the state alone.
    bool wasRunning = _purchaseRunning && transaction.transactionId == _runningTransactionId;
    if (wasRunning) {
        _purchaseRunning = false;
        _purchaseSent = false;
        _runningTransactionId.clear();
    }
    AfterDelivery(*role, transaction.restored, productId);
}

// Closes the running purchase with its success event alone: no texts, preferences or analytics,
// because those belong to the delivery that credited it. Does nothing for a transaction that is
// not the running one.
void IAPManager::EndRunningPurchase(const Platform::Store::Transaction& transaction) {
    if (!_purchaseRunning || transaction.transactionId != _runningTransactionId) return;
    _purchaseRunning = false;
    _purchaseSent = false;
    _runningTransactionId.clear();
    if (transaction.restored)
        _restorePurchaseSucceeded.Invoke(transaction.productId);
    else
        _purchaseSucceeded.Invoke(transaction.productId);
}

// The order is the guarantee: BeginCredit records the id, Credit writes the save, MarkDelivered
// closes the record. A failure at any step returns NotDelivered, which keeps OnStoreCompleted from
// acknowledging. An id that is already in the ledger never reaches Credit again in this method.
IAPManager::Delivery IAPManager::Deliver(const Platform::Store::Transaction& transaction, ProductRole role) {
    if (const PurchaseLedger::Entry* entry = _ledger.Find(transaction.transactionId)) {
        if (entry->state == PurchaseLedger::State::Delivered) return Delivery::AlreadyDelivered;
        // Credited in this run but not saved: the next start settles it against the save file.
        return Delivery::NotDelivered;
    }
    // Credit dereferences the data manager without a check, so this test has to come before it,
    // and before the ledger records anything.
    if (persistentDataManager == nullptr) return Delivery::NotDelivered;
    // Taken before Credit writes, so the record describes the save without this credit. Taken
    // afterwards, it could not tell a credited save from an uncredited one.
    std::string before = PurchaseLedger::Fingerprint(persistentDataManager->persistentDataPath());
    if (!_ledger.BeginCredit(transaction.transactionId, transaction.productId, transaction.restored, before))
        return Delivery::NotDelivered;
    IAPDeveloperSwitches::StopIfAskedAt("recorded");
    // On failure the ledger entry stays, although the amounts may already be added in memory. The
    // lookup at the top then answers NotDelivered if the same id comes again, so they are not
    // added a second time.
    if (!Credit(role, transaction.restored, transaction.productId)) return Delivery::NotDelivered;
    IAPDeveloperSwitches::StopIfAskedAt("credited");
    if (!_ledger.MarkDelivered(transaction.transactionId)) return Delivery::NotDelivered;
    IAPDeveloperSwitches::StopIfAskedAt("delivered");
    // Cleared only after the delivery is marked, since Credit reads the quote through
    // CoinPackAmount. A failed delivery keeps it.
    if (IAPProducts::CoinPackIndex(role)) _ledger.ClearQuote(transaction.productId);
    return Delivery::Delivered;
}

// A positive quote wins as it stands, without the multiplier. A missing, unreadable, zero or
// negative one falls back to base times multiplier: Coin2 with the default 5000 and a multiplier
// of 2.5 gives 12500. An index beyond coinPrices gives a base of 0, and no upgrades manager means
// a multiplier of 1.
Engine::BigInteger IAPManager::CoinPackAmount(ProductRole role, const std::string& productId) const {
    if (std::optional<std::string> quote = _ledger.Quote(productId)) {
        std::optional<Engine::BigInteger> quoted = Engine::BigInteger::TryParse(*quote);
        if (quoted && *quoted > 0) return *quoted;
    }
    std::optional<int> index = IAPProducts::CoinPackIndex(role);
    int base = index && *index < static_cast<int>(coinPrices.size()) ? coinPrices[*index] : 0;
    double multiplier = upgradesManager != nullptr ? upgradesManager->GetCurrentIncomeMultiplier() : 1.0;
    return Engine::BigInteger(static_cast<double>(base) * multiplier);
}

// Needs a non-null persistentDataManager. A restored product gets only the premium flag and double
// coins here; its ticket upgrade follows in RestoreTicketUpgrade. The result is that of the save,
// and Deliver marks the transaction delivered only when it is true.
bool IAPManager::Credit(ProductRole role, bool restored, const std::string& productId) {
    PersistentDataManager& data = *persistentDataManager;
    // The SDK keeps the premium flag itself; it goes first, so the save is the last write.
    if (IAPProducts::ContainsNoAds(role)) Sdk().SetPremium(true);
    // The batch keeps changes that belong together in one save, such as a piggy bank's payout and
    // its opening.
    data.BeginSaveBatch();
    if (IAPProducts::ContainsPermanentDoubleCoins(role)) data.SetHasPermanentDoubleCoins(true);
    if (!restored) {
        // The configuration picks the currency, not the product: with useGems on, Skipits30 adds
        // 30 gems.
        bool gems = ABConfigsHandler::gemConfig.useGems;
        if (int amount = IAPProducts::ShopCurrencyAmount(role); amount > 0) {
            if (gems)
                data.AddGems(amount);
            else
                data.AddSkipits(amount);
        }
        if (int tickets = IAPProducts::TicketsAmount(role); tickets > 0) data.AddPlaneTickets(tickets);
        if (IAPProducts::CoinPackIndex(role)) data.AddCoinsAmount(CoinPackAmount(role, productId), true);
        // RestoreTicketUpgrade compares against and writes the same 2.0 and 1.5; change them
        // together.
        if (role == ProductRole::X2Speed) data.SetFillTicketsSpeed(2.0f);
        if (role == ProductRole::IncreaseTicketsCapacity) data.SetTicketsCapacityFactor(1.5f);
        if (role == ProductRole::PiggyBank || role == ProductRole::PiggyBankOffer ||
            role == ProductRole::PiggyBankHalf) {
            int total = ABConfigsHandler::piggyBankConfig.totalAmount;
            // Integer division rounds down: a total of 25 pays 12 for the half bank, and 12 is
            // also what OpenPiggyBank receives. A payout of 0 adds no currency, but the bank is
            // still opened.
            int payout = role == ProductRole::PiggyBankHalf ? total / 2 : total;
            if (payout > 0) {
                if (gems)
                    data.AddGems(payout);
                else
                    data.AddSkipits(payout);
            }
            data.OpenPiggyBank(role == ProductRole::PiggyBankHalf ? static_cast<float>(payout) : 0.0f);
        }
    }
    return data.EndSaveBatch();
}

// Runs after the credit is saved and acknowledged, so nothing here decides what the player owns,
// except the ticket upgrade of a restoration. The success event is raised last in both branches,
// after the other effects.
void IAPManager::AfterDelivery(ProductRole role, bool restored, const std::string& productId) {
    if (restored) {
        if (IAPProducts::ContainsNoAds(role)) {
            _enabledNoAds.Invoke();
            ShowLocalized("NoAdsPurchaseRestored");
        }
        if (IAPProducts::ContainsPermanentDoubleCoins(role))
            ShowLocalized("PermanentDoubleCoinsPurchaseRestored");
        RestoreTicketUpgrade(role);
        _restorePurchaseSucceeded.Invoke(productId);
        return;
    }
    // Set for new purchases only; the restored branch has returned by now.
    Engine::PlayerPrefs::SetInt(PurchasedPrefsKey, 1);
    Engine::PlayerPrefs::Save();
    if (IAPProducts::ContainsNoAds(role)) {
        _enabledNoAds.Invoke();
        if (role == ProductRole::RemoveAds) ShowLocalized("NoAdsPurchased");
    }
    // The counter and the player hear of a ticket upgrade through the shop's service.
    if (shopTicketUpgradesService != nullptr) {
        // Credit has already written these values to the save, so a purchase made without the
        // service is still kept.
        if (role == ProductRole::X2Speed) shopTicketUpgradesService->ApplyX2Speed();
        if (role == ProductRole::IncreaseTicketsCapacity) shopTicketUpgradesService->ApplyIncreaseCapacity();
    }
    ReportPackLater(role);
    _purchaseSucceeded.Invoke(productId);
}

void IAPManager::RestoreTicketUpgrade(ProductRole role) {
    // The ticket upgrades are bought once: a restoration (or the store's "already owned" answer
    // on a new device) gives them back, or the player would have paid for nothing.
    PersistentDataManager* data = persistentDataManager;
    if (data == nullptr) return;
    // An upgrade already at its bought value is skipped, so repeated restorations change nothing.
    // Both values are exact as floats, which makes the direct comparison reliable.
    bool speed = role == ProductRole::X2Speed && data->FillTicketsSpeed() != 2.0f;
    bool capacity = role == ProductRole::IncreaseTicketsCapacity && data->TicketsCapacityFactor() != 1.5f;
    if (!speed && !capacity) return;
    Engine::Debug::Log("[IAP] restored the ticket " + std::string(speed ? "fill speed" : "capacity"));
    if (shopTicketUpgradesService != nullptr) {
        if (speed) shopTicketUpgradesService->ApplyX2Speed();
        if (capacity) shopTicketUpgradesService->ApplyIncreaseCapacity();
        return;
    }
    if (speed) data->SetFillTicketsSpeed(2.0f);
    if (capacity) data->SetTicketsCapacityFactor(1.5f);
}

// Amounts and item types are worked out now and captured by value, so a configuration change
// during the delay does not alter the report. The reporter is captured as a plain pointer and must
// outlive the delay. Products without shop currency or tickets, such as coin packs, report
// nothing.
void IAPManager::ReportPackLater(ProductRole role) {
    if (analytics == nullptr) return;
    bool gems = ABConfigsHandler::gemConfig.useGems;
    int currency = IAPProducts::ShopCurrencyAmount(role);
    // ShopCurrencyAmount gives 0 for the piggy banks, so their amount is taken from the
    // configuration by the same arithmetic as the payout in Credit.
    if (role == ProductRole::PiggyBank || role == ProductRole::PiggyBankOffer)
        currency = ABConfigsHandler::piggyBankConfig.totalAmount;
    if (role == ProductRole::PiggyBankHalf) currency = ABConfigsHandler::piggyBankConfig.totalAmount / 2;
    auto* reporter = analytics;
    if (currency > 0) {
        GameItemType item = gems ? GameItemType::Gem : GameItemType::Skipit;
        PlacementType placement = gems ? PlacementType::ShopGemIAP : PlacementType::ShopSkipitIAP;
        InvokeActionAfterSeconds(
            [reporter, item, currency, placement] { reporter->OnItemTransaction(item, currency, placement); },
            4.0f, false);
    }
    if (int tickets = IAPProducts::TicketsAmount(role); tickets > 0)
        InvokeActionAfterSeconds(
            [reporter, tickets] {
                reporter->OnItemTransaction(GameItemType::Ticket, tickets, PlacementType::ShopTicketIAP);
            },
            3.0f, false);
}

}  // namespace Game::Managers::IAP
