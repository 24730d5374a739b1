#pragma once
// Plain values the local store hands to the game: products, transactions, failure reasons and the
// store's status.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Store {

enum class ProductKind { Consumable, NonConsumable, Subscription };

struct Product {
    std::string id;
    ProductKind kind = ProductKind::Consumable;
    std::string price;                  // the localised price text shown on buttons
    int64_t periodSeconds = 0;          // subscriptions only
    std::vector<std::string> contents;  // a bundle's products (empty for a single product)
};

/// Initialisation states of the store's status updates (the game waits for Initialized).
enum class InitializationState { NotStarted = 0, Initializing = 1, Failed = 4, Initialized = 5 };

/// Why a purchase failed, in the publisher SDK's order.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    ValidationFailed = 7,
    NotInitialized = 8,
    Unknown = 9,
};

/// Outcome of a restoration; only Succeeded (4) counts as success.
enum class RestoreResult { NotInitialized = 0, Failed = 1, Cancelled = 2, Unavailable = 3, Succeeded = 4 };

struct Transaction {
    std::string transactionId;
    std::string productId;
    bool restored = false;    // delivered by a restoration, not a new payment
    int64_t purchasedAt = 0;  // store clock, Unix seconds
};

/// The store's own description of a failure reason.
std::string_view FailureDescription(PurchaseFailureReason reason);
std::string_view KindName(ProductKind kind);

}  // namespace Platform::Store
