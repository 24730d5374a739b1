/*
 * Plays an asynchronous store in one process: status, purchase and restore requests become Answers
 * that wait in a single queue. A frame-loop system, active while the queue holds something, takes
 * out due answers and routes each to its handler; new transactions are saved before their event is
 * raised. Initialize must come first, and its status answer must be delivered before purchases or
 * restores can succeed. A completed purchase stays on the unfinished list until Finish removes it.
 */
#include "platform/Store/LocalStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"

namespace Platform::Store {

namespace {

int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

LocalStore::LocalStore() {
    using namespace std::chrono;
    // Ids stay unique across runs even when the state file (and its counter) was lost.
    _idPrefix = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalStore::~LocalStore() = default;

int64_t LocalStore::now() const {
    return SystemSeconds() + _clockOffset;
}

void LocalStore::Initialize() {
    if (!_enabled) {
        Engine::Debug::Log("[Store] disabled; nothing can be bought");
        _log.Write({{"request", "initialize"}, {"enabled", false}});
        return;
    }
    std::optional<std::string> text;
    if (Engine::Resources::Exists(CataloguePath)) text = Engine::Resources::LoadText(CataloguePath, ".json");
    InitializeWithCatalogue(text ? std::string_view(*text) : std::string_view(),
                            std::string(CataloguePath) + ".json");
}

void LocalStore::InitializeWithCatalogue(std::string_view catalogueText, std::string_view source) {
    _log.Write({{"request", "initialize"}, {"enabled", _enabled}});
    if (!_enabled) return;
    std::string error;
    // An empty text stands for missing content and is not parsed, which lets the error below tell
    // missing from malformed.
    _catalogue = catalogueText.empty() ? std::nullopt : ProductCatalogue::Parse(catalogueText, error);
    if (!_catalogue) {
        Engine::Debug::LogError("[Store] product catalogue " + std::string(source) + " rejected (" +
                                (catalogueText.empty() ? std::string("missing") : error) +
                                "); nothing can be bought");
    } else {
        _state.Load(Engine::Application::persistentDataPath());
    }
    // Set even for a rejected catalogue: the verdict comes with the queued answer, and until then
    // purchases are refused as NotInitialized.
    _status = InitializationState::Initializing;
    Queue(Answer::Of(Answer::Kind::Status));
}

std::string LocalStore::Buy(std::string_view productId) {
    return StartPurchase(productId, false);
}

std::string LocalStore::BuyBundle(std::string_view bundleId) {
    return StartPurchase(bundleId, true);
}

// Checks the request at once but reports the result later. Refusals are queued as failed answers
// too, so the caller learns the reason through OnPurchaseFailed, not from the call.
std::string LocalStore::StartPurchase(std::string_view productId, bool bundle) {
    Answer answer = Answer::Of(Answer::Kind::Purchase);
    answer.productId = std::string(productId);
    const Product* product = _catalogue ? _catalogue->Find(productId) : nullptr;
    std::optional<PurchaseFailureReason> refusal;
    // The first matching reason wins, so general ones come first: an unknown product asked for
    // before the store is ready gives NotInitialized, not ProductUnavailable.
    if (!_enabled || _status == InitializationState::Failed)
        refusal = PurchaseFailureReason::PurchasingUnavailable;
    else if (_status != InitializationState::Initialized)
        refusal = PurchaseFailureReason::NotInitialized;
    else if (!product || (bundle && product->contents.empty()))
        refusal = PurchaseFailureReason::ProductUnavailable;
    else if (_inProgress)
        refusal = PurchaseFailureReason::ExistingPurchasePending;

    nlohmann::json request{{"request", bundle ? "buyBundle" : "buy"}, {"productId", answer.productId}};
    if (refusal) {
        request["refused"] = static_cast<int>(*refusal);
        _log.Write(std::move(request));
        answer.outcome = PurchaseOutcome::Fail(*refusal);
        Queue(std::move(answer));
        return {};
    }
    answer.transactionId = NewTransactionId();
    answer.outcome = _outcome;
    request["transactionId"] = answer.transactionId;
    _log.Write(std::move(request));
    _inProgress = true;
    // With NoAnswer nothing is queued, so the purchase stays in progress and later ones are
    // refused with ExistingPurchasePending.
    if (_outcome.kind != PurchaseOutcome::Kind::NoAnswer) Queue(answer);
    return answer.transactionId;
}

void LocalStore::Restore() {
    _log.Write({{"request", "restore"}});
    // Conditions are checked on delivery, so a restore asked for during start-up can still succeed
    // behind the queued status.
    Queue(Answer::Of(Answer::Kind::Restore));
}

bool LocalStore::Finish(std::string_view transactionId) {
    auto it = std::find_if(_state.unfinished.begin(), _state.unfinished.end(),
                           [&](const Transaction& t) { return t.transactionId == transactionId; });
    bool known = it != _state.unfinished.end();
    _log.Write({{"request", "finish"}, {"transactionId", std::string(transactionId)}, {"known", known}});
    if (!known) {
        Engine::Debug::LogWarning("[Store] finish of unknown transaction " + std::string(transactionId));
        return false;
    }
    _state.unfinished.erase(it);
    _state.Save();
    return true;
}

std::string LocalStore::LocalizedPrice(std::string_view productId) const {
    const Product* product = _catalogue ? _catalogue->Find(productId) : nullptr;
    return product ? product->price : std::string();
}

bool LocalStore::Owns(std::string_view productId) const {
    return _state.owned.count(std::string(productId)) > 0;
}

int64_t LocalStore::SubscriptionExpiry(std::string_view productId) const {
    auto it = _state.subscriptionExpiries.find(std::string(productId));
    return it == _state.subscriptionExpiries.end() ? 0 : it->second;
}

bool LocalStore::IsSubscriptionActive(std::string_view productId) const {
    // Strict comparison: with an expiry of 1000 the subscription is active at 999 and over at
    // 1000.
    return SubscriptionExpiry(productId) > now();
}

// Stamps the answer with the asking frame and its due time. The delay is read now, so changing it
// later leaves queued answers as they were.
void LocalStore::Queue(Answer answer) {
    answer.frame = Engine::Time::frameCount();
    answer.dueAt = Engine::Time::unscaledTimeAsDouble() + _answerDelay;
    _answers.push_back(std::move(answer));
    if (!_tick.active())
        _tick = Engine::FrameLoop::AddSystem(Engine::FramePhase::Update, 0, [this] { Tick(); });
}

// Delivers from the front only, so a waiting answer holds back those behind it: one due in 3
// seconds also delays one queued after the delay was set to 0.
void LocalStore::Tick() {
    const int frame = Engine::Time::frameCount();
    // The tiny margin keeps floating-point rounding from holding an answer past its due time.
    const double time = Engine::Time::unscaledTimeAsDouble() + 1e-9;
    // Answers go out in the order they were asked for; a listener may ask again meanwhile.
    while (!_answers.empty() && _answers.front().frame < frame && _answers.front().dueAt <= time) {
        Answer answer = std::move(_answers.front());
        // Taken out before delivery, since a listener may queue more and make the vector
        // reallocate; anything queued then carries this frame's number and waits for a later one.
        _answers.erase(_answers.begin());
        Deliver(answer);
    }
    if (_answers.empty()) _tick.Reset();
}

void LocalStore::Deliver(const Answer& answer) {
    switch (answer.kind) {
        case Answer::Kind::Status:
            ReportStatus();
            return;
        case Answer::Kind::Restore:
            CompleteRestore();
            return;
        case Answer::Kind::Purchase:
            break;
    }
    // Refused requests have no id and must not end a purchase that is still running. Cleared
    // before the events, so a listener can buy again at once.
    if (!answer.transactionId.empty()) _inProgress = false;
    if (answer.outcome.kind == PurchaseOutcome::Kind::Failure) {
        Fail(answer.outcome.reason, answer.productId);
        return;
    }
    CompletePurchase(answer);
}

void LocalStore::ReportStatus() {
    _status = _catalogue ? InitializationState::Initialized : InitializationState::Failed;
    _log.Write({{"answer", "status"}, {"state", static_cast<int>(_status)}});
    if (_catalogue)
        Engine::Debug::Log("[Store] ready: " + std::to_string(_catalogue->size()) + " products, " +
                           std::to_string(_state.unfinished.size()) + " unfinished transactions");
    OnStatusChanged.Invoke(_status);
    if (_status != InitializationState::Initialized) return;
    // What was paid for but never acknowledged reaches the game again. A copy: Finish may run
    // from a listener.
    const std::vector<Transaction> unfinished = _state.unfinished;
    for (const Transaction& t : unfinished) {
        _log.Write({{"answer", "purchaseCompleted"},
                    {"transactionId", t.transactionId},
                    {"productId", t.productId},
                    {"restored", t.restored},
                    {"redelivered", true}});
        OnPurchaseCompleted.Invoke(t);
    }
}

// Applies the purchase to the saved state, then announces it. The product must still be in the
// catalogue, as it was when StartPurchase accepted the request.
void LocalStore::CompletePurchase(const Answer& answer) {
    const Product* product = _catalogue->Find(answer.productId);
    // An owned non-consumable or a running subscription is not paid twice: the store hands it back
    // as restored, as a real store answers "already owned".
    bool alreadyOwned = product->kind == ProductKind::NonConsumable && Owns(product->id);
    // Ownership was tested above, before this insert; the other way round, a first purchase would
    // come out as restored.
    if (product->kind == ProductKind::NonConsumable) _state.owned.insert(product->id);
    if (product->kind == ProductKind::Subscription) {
        // Time left is kept: with now 1000, expiry 1500 and a period of 600 the new expiry is
        // 2100; had it lapsed at 400, it would be 1600.
        int64_t from = std::max(now(), SubscriptionExpiry(product->id));
        _state.subscriptionExpiries[product->id] = from + product->periodSeconds;
    }
    Transaction t = Record(answer.transactionId, product->id, alreadyOwned);
    // Already recorded as unfinished, the transaction is held back from the listeners;
    // ReportStatus hands it over at the next start.
    if (answer.outcome.kind == PurchaseOutcome::Kind::AfterRestart) {
        _log.Write({{"answer", "purchaseCompleted"},
                    {"transactionId", t.transactionId},
                    {"productId", t.productId},
                    {"reported", false}});
        return;
    }
    _log.Write({{"answer", "purchaseCompleted"},
                {"transactionId", t.transactionId},
                {"productId", t.productId},
                {"restored", t.restored}});
    OnPurchaseCompleted.Invoke(t);
}

void LocalStore::CompleteRestore() {
    RestoreResult result = _restoreResult;
    // A store that is not ready overrides the configured result.
    if (!_enabled || _status != InitializationState::Initialized) result = RestoreResult::NotInitialized;
    std::vector<Transaction> restored;
    if (result == RestoreResult::Succeeded) {
        // Records all transactions before announcing the first, so a listener calling Finish
        // cannot alter the pending test midway.
        for (const auto& [id, product] : _catalogue->products()) {
            bool active = product.kind == ProductKind::NonConsumable  ? Owns(id)
                          : product.kind == ProductKind::Subscription ? IsSubscriptionActive(id)
                                                                      : false;
            // An unfinished transaction already covers the product; without this test, repeated
            // restores would pile up duplicates.
            bool pending = std::any_of(_state.unfinished.begin(), _state.unfinished.end(),
                                       [&](const Transaction& t) { return t.productId == id; });
            if (active && !pending) restored.push_back(Record(NewTransactionId(), id, true));
        }
    }
    for (const Transaction& t : restored) {
        _log.Write({{"answer", "purchaseCompleted"},
                    {"transactionId", t.transactionId},
                    {"productId", t.productId},
                    {"restored", true}});
        OnPurchaseCompleted.Invoke(t);
    }
    _log.Write({{"answer", "restoreFinished"}, {"result", static_cast<int>(result)}});
    OnRestoreFinished.Invoke(result);
}

void LocalStore::Fail(PurchaseFailureReason reason, const std::string& productId) {
    const std::string description(FailureDescription(reason));
    _log.Write({{"answer", "purchaseFailed"},
                {"productId", productId},
                {"reason", static_cast<int>(reason)},
                {"description", description}});
    OnPurchaseFailed.Invoke(reason, productId, description);
}

// Puts the transaction on the unfinished list and saves before the caller raises any event, so an
// interrupted run can still redeliver it. Returned by value, it stays valid when a listener
// finishes it.
Transaction LocalStore::Record(std::string transactionId, const std::string& productId, bool restored) {
    Transaction t{std::move(transactionId), productId, restored, now()};
    _state.unfinished.push_back(t);
    _state.Save();
    return t;
}

std::string LocalStore::NewTransactionId() {
    // Prefix 1700000000000 and serial 7 give "1700000000000-000007", and the serial moves on to 8.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lld-%06lld", static_cast<long long>(_idPrefix),
                  static_cast<long long>(_state.nextSerial++));
    return buffer;
}

}  // namespace Platform::Store
