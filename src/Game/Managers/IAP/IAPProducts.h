#pragma once
// What a store product is to the game. A product is recognised by the id the A/B record
// productIdsConfig configures for it and by its built-in id ("io.dravel.plane." + suffix), so a
// purchase made before a configuration change, or through a button that asks for the built-in id,
// is still delivered.

#include <optional>
#include <string>
#include <string_view>

namespace Game::Managers::IAP {

enum class ProductRole {
    RemoveAds,
    StarterPack,
    StarterPackGem,
    BundledPermanentDoubleCoins,
    PermanentDoubleCoins,
    Skipits10,
    Skipits30,
    Skipits100,
    Gem10,
    Gem30,
    Gem100,
    Coin1,
    Coin2,
    Coin3,
    PlaneTicketsSmall,
    PlaneTicketsMedium,
    PlaneTicketsLarge,
    X2Speed,
    IncreaseTicketsCapacity,
    PiggyBank,
    PiggyBankHalf,
    PiggyBankOffer,
    VipWeekly,
    VipMonthly,
    VipYearly,
};

class IAPProducts {
public:
    /// The role of a product id, or none for a product the game does not sell.
    static std::optional<ProductRole> RoleOf(std::string_view productId);
    /// The id the game asks the store for (the configured one).
    static std::string ConfiguredId(ProductRole role);
    /// The built-in id.
    static std::string DefaultId(ProductRole role);

    static bool ContainsNoAds(ProductRole role);
    static bool ContainsPermanentDoubleCoins(ProductRole role);
    static bool IsVip(ProductRole role);
    /// Bought again and again (currency packs, tickets, coins, the piggy bank); the starter packs
    /// are bought once.
    static bool IsConsumable(ProductRole role);
    /// Units of shop currency the product holds (0 for none).
    static int ShopCurrencyAmount(ProductRole role);
    /// Plane tickets the product holds, from planeTicketsConfig (0 for none).
    static int TicketsAmount(ProductRole role);
    /// 0, 1 or 2 for the coin packs; none otherwise.
    static std::optional<int> CoinPackIndex(ProductRole role);
    static bool IsTicketPack(ProductRole role);
};

}  // namespace Game::Managers::IAP
