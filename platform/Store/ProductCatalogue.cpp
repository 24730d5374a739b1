/*
 * Turns catalogue text into a lookup table of products, and holds the fixed texts for product
 * kinds and purchase failures. Parse checks the outer object, has ReadProduct check and fill one
 * product per entry, and looks at bundles only when the whole list is stored, so a bundle may name
 * a product listed after it. The first problem found ends the parse with its text in error and no
 * catalogue. KindName serves both directions, because KindFromName compares against its results.
 */
#include "platform/Store/ProductCatalogue.h"

#include <nlohmann/json.hpp>

namespace Platform::Store {

std::string_view FailureDescription(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "Purchasing unavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "Existing purchase pending";
        case PurchaseFailureReason::ProductUnavailable:
            return "Product unavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "Signature invalid";
        case PurchaseFailureReason::UserCancelled:
            return "User cancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "Payment declined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "Duplicate transaction";
        case PurchaseFailureReason::ValidationFailed:
            return "IAP validation failed";
        case PurchaseFailureReason::NotInitialized:
            return "Not initialized";
        case PurchaseFailureReason::Unknown:
            break;
    }
    // Unknown breaks out of the switch to reach this text, and so does a number cast to the enum
    // that matches no case.
    return "Unknown error";
}

std::string_view KindName(ProductKind kind) {
    switch (kind) {
        case ProductKind::Consumable:
            return "consumable";
        case ProductKind::NonConsumable:
            return "nonConsumable";
        case ProductKind::Subscription:
            return "subscription";
    }
    return "consumable";
}

namespace {

constexpr int64_t SecondsPerDay = 24 * 60 * 60;
// Upper limit of a subscription's period. It keeps the conversion to seconds small: 3660 x 86400
// is 316,224,000.
constexpr int64_t MaxPeriodDays = 3660;

// The match is exact, so "Consumable" with a capital letter gives nothing.
std::optional<ProductKind> KindFromName(const std::string& name) {
    for (ProductKind kind : {ProductKind::Consumable, ProductKind::NonConsumable, ProductKind::Subscription})
        if (name == KindName(kind)) return kind;
    return std::nullopt;
}

// Reads one entry; returns an error text, empty when the entry is sound.
std::string ReadProduct(const nlohmann::json& entry, Product& product) {
    if (!entry.is_object()) return "an entry is not an object";
    auto id = entry.find("id");
    // The type test has to come before get, which throws when the value is not a string.
    if (id == entry.end() || !id->is_string() || id->get<std::string>().empty())
        return "an entry has no \"id\" text";
    // Stored before the remaining checks because their error texts start with the id.
    product.id = id->get<std::string>();
    auto type = entry.find("type");
    std::optional<ProductKind> kind;
    // A missing type, a non-text type and an unknown word all leave kind empty and so share the
    // one error below.
    if (type != entry.end() && type->is_string()) kind = KindFromName(type->get<std::string>());
    if (!kind) return product.id + ": \"type\" is not consumable, nonConsumable or subscription";
    product.kind = *kind;
    auto price = entry.find("price");
    if (price == entry.end() || !price->is_string() || price->get<std::string>().empty())
        return product.id + ": no \"price\" text";
    product.price = price->get<std::string>();
    auto period = entry.find("periodDays");
    if (product.kind == ProductKind::Subscription) {
        // A whole number is required: 7 passes, while 7.0 and "7" are refused. The range is
        // checked before the value is multiplied.
        if (period == entry.end() || !period->is_number_integer() || period->get<int64_t>() <= 0 ||
            period->get<int64_t>() > MaxPeriodDays)
            return product.id + ": a subscription needs \"periodDays\" from 1 to " +
                   std::to_string(MaxPeriodDays);
        // A period of 7 days is stored as 604800 seconds.
        product.periodSeconds = period->get<int64_t>() * SecondsPerDay;
    } else if (period != entry.end()) {
        // Only the presence of the key counts here, so even a null period is refused.
        return product.id + ": \"periodDays\" on a product that is no subscription";
    }
    auto contents = entry.find("contents");
    if (contents != entry.end()) {
        // An empty list is refused too, because empty contents is what marks a single product.
        if (!contents->is_array() || contents->empty()) return product.id + ": \"contents\" is not a list";
        for (const auto& item : *contents) {
            if (!item.is_string() || item.get<std::string>().empty())
                return product.id + ": \"contents\" holds a non-text entry";
            product.contents.push_back(item.get<std::string>());
        }
    }
    return {};
}

}  // namespace

std::optional<ProductCatalogue> ProductCatalogue::Parse(std::string_view text, std::string& error) {
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // which the next line tests.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto list = root.find("products");
    if (list == root.end() || !list->is_array() || list->empty()) {
        error = "no \"products\" list";
        return std::nullopt;
    }
    ProductCatalogue catalogue;
    for (const auto& entry : *list) {
        Product product;
        // Overwritten for each entry, so error is empty once the last entry has been read without
        // a problem.
        error = ReadProduct(entry, product);
        if (!error.empty()) return std::nullopt;
        // Tested before the insert because emplace would silently keep the first product and drop
        // the second.
        if (catalogue._products.count(product.id)) {
            error = product.id + ": listed twice";
            return std::nullopt;
        }
        catalogue._products.emplace(product.id, std::move(product));
    }
    for (const auto& [id, product] : catalogue._products) {
        for (const std::string& part : product.contents) {
            const Product* inner = catalogue.Find(part);
            // Bundles go one level deep: a part must exist and have no contents of its own. A
            // bundle that lists itself fails for the same reason.
            if (!inner || !inner->contents.empty()) {
                error = id + ": bundle part " + part + " is not a single product of the catalogue";
                return std::nullopt;
            }
        }
    }
    return catalogue;
}

// The map's std::less<> allows the search by string_view without building a string. The pointer
// leads into the map, so it must not be used after the catalogue is gone.
const Product* ProductCatalogue::Find(std::string_view productId) const {
    auto it = _products.find(productId);
    return it == _products.end() ? nullptr : &it->second;
}

}  // namespace Platform::Store
