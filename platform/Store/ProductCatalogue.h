#pragma once
// The products the local store sells, read from a JSON catalogue:
//   {"products": [{"id": "...", "type": "consumable" | "nonConsumable" | "subscription",
//                  "price": "$0.99", "periodDays": 7, "contents": ["..."]}]}
// "periodDays" is required for subscriptions only; "contents" makes a product a bundle.
// One bad entry rejects the whole catalogue: selling a half-read list would be worse.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Store/StoreTypes.h"

namespace Platform::Store {

class ProductCatalogue {
public:
    /// Parses a catalogue; on failure returns nothing and puts the reason into error.
    static std::optional<ProductCatalogue> Parse(std::string_view text, std::string& error);

    const Product* Find(std::string_view productId) const;
    const std::map<std::string, Product, std::less<>>& products() const { return _products; }
    size_t size() const { return _products.size(); }

private:
    std::map<std::string, Product, std::less<>> _products;
};

}  // namespace Platform::Store
