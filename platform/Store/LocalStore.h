#pragma once
// The local store: sells the products of content/Store/Products.json and answers every request on
// a later frame, as a real store's callbacks arrive. Like a real store it keeps a paid purchase
// unfinished until the game acknowledges it with Finish(transactionId), and hands every unfinished
// transaction over again after the status report of the next start. Restore delivers the owned
// non-consumables and the subscriptions still running on the store's own clock (tests move it; the
// game's clock and its developer switches do not) as transactions with the restored flag.
//
// How the game uses it: one purchase service subscribes to OnStatusChanged, OnPurchaseCompleted,
// OnPurchaseFailed and OnRestoreFinished, then calls Initialize(). For each completed transaction
// it credits the product, saves, records the transaction id as delivered, and only then calls
// Finish. A transaction id seen before is finished without a second credit; a product the game
// cannot deliver stays unfinished. Restored transactions never carry a consumable.
//
// Every request and answer is one JSON line in "store.jsonl" of the data folder; the store's side
// is "store_state.json" (see StoreState).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Subscription.h"
#include "platform/Records/JsonLinesLog.h"
#include "platform/Store/ProductCatalogue.h"
#include "platform/Store/StoreState.h"

namespace Platform::Store {

/// What the store answers to the purchases from now on (tests; the desktop default is success).
struct PurchaseOutcome {
    enum class Kind {
        Success,
        Failure,       // fails with the reason
        NoAnswer,      // the store never answers this run
        AfterRestart,  // paid, but the answer only reaches the game at the next start
    };
    Kind kind = Kind::Success;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;

    static PurchaseOutcome Succeed() { return {}; }
    static PurchaseOutcome Fail(PurchaseFailureReason why) { return {Kind::Failure, why}; }
    static PurchaseOutcome Cancel() { return Fail(PurchaseFailureReason::UserCancelled); }
};

class LocalStore {
public:
    static constexpr const char* CataloguePath = "Store/Products";
    static constexpr const char* LogFileName = "store.jsonl";

    LocalStore();
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    /// The store settings' enabled switch; a disabled store initialises nothing and fails purchases.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }

    /// Reads the catalogue from the content and the state from the data folder; the status
    /// (Initialized 5 or Failed 4) follows on a later frame, then the unfinished transactions.
    void Initialize();
    /// The same with a catalogue given as text (tests).
    void InitializeWithCatalogue(std::string_view catalogueText, std::string_view source = "catalogue");
    InitializationState status() const { return _status; }

    /// Starts a purchase and returns its transaction id; a refused request returns an empty id and
    /// its failure arrives like any other answer.
    std::string Buy(std::string_view productId);
    /// Buys a bundle product (one with contents); a single product is refused as unavailable.
    std::string BuyBundle(std::string_view bundleId);
    /// Redelivers what the player owns; OnRestoreFinished ends it.
    void Restore();
    /// The game has delivered the transaction; false when it is not unfinished.
    bool Finish(std::string_view transactionId);

    /// The price text of the product, empty for an unknown product or before the catalogue loaded.
    std::string LocalizedPrice(std::string_view productId) const;
    const ProductCatalogue* catalogue() const { return _catalogue ? &*_catalogue : nullptr; }
    bool Owns(std::string_view productId) const;
    bool IsSubscriptionActive(std::string_view productId) const;
    /// Store clock expiry of a subscription (Unix seconds), 0 when never bought.
    int64_t SubscriptionExpiry(std::string_view productId) const;
    const std::vector<Transaction>& unfinishedTransactions() const { return _state.unfinished; }
    bool purchaseInProgress() const { return _inProgress; }

    // Settings of the stand-in.
    void SetOutcome(PurchaseOutcome outcome) { _outcome = outcome; }
    void SetRestoreResult(RestoreResult result) { _restoreResult = result; }
    /// Real seconds before an answer arrives (never before the next frame).
    void SetAnswerDelay(float seconds) { _answerDelay = seconds < 0.0f ? 0.0f : seconds; }
    /// The store's clock, Unix seconds; AdvanceClock moves it (subscription expiry in tests).
    int64_t now() const;
    void AdvanceClock(int64_t seconds) { _clockOffset += seconds; }

    Engine::Event<InitializationState> OnStatusChanged;
    Engine::Event<const Transaction&> OnPurchaseCompleted;
    Engine::Event<PurchaseFailureReason, const std::string&, const std::string&> OnPurchaseFailed;
    Engine::Event<RestoreResult> OnRestoreFinished;

    const Records::JsonLinesLog& log() const { return _log; }

private:
    struct Answer {
        enum class Kind { Status, Purchase, Restore } kind = Kind::Status;
        std::string transactionId;
        std::string productId;
        PurchaseOutcome outcome;
        int frame = 0;
        double dueAt = 0.0;

        static Answer Of(Kind kind) {
            Answer answer;
            answer.kind = kind;
            return answer;
        }
    };

    std::string StartPurchase(std::string_view productId, bool bundle);
    void Queue(Answer answer);
    void Tick();
    void Deliver(const Answer& answer);
    void ReportStatus();
    void CompletePurchase(const Answer& answer);
    void CompleteRestore();
    void Fail(PurchaseFailureReason reason, const std::string& productId);
    Transaction Record(std::string transactionId, const std::string& productId, bool restored);
    std::string NewTransactionId();

    bool _enabled = true;
    InitializationState _status = InitializationState::NotStarted;
    std::optional<ProductCatalogue> _catalogue;
    StoreState _state;
    bool _inProgress = false;
    bool _restoring = false;
    PurchaseOutcome _outcome;
    RestoreResult _restoreResult = RestoreResult::Succeeded;
    float _answerDelay = 0.0f;
    int64_t _clockOffset = 0;
    int64_t _idPrefix = 0;
    std::vector<Answer> _answers;
    Records::JsonLinesLog _log{LogFileName};
    Engine::Subscription _tick;
};

}  // namespace Platform::Store
