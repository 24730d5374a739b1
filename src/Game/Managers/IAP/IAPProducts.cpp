/*
 * Translates store product ids into roles, and roles into what the product holds. One table,
 * indexed by the role's enum value, ties each role to its built-in suffix and its configured id.
 * Delivery first turns the id into a role with RoleOf, then asks the other methods about that
 * role, so ids are compared in one place only. Nothing is cached: configured ids and ticket
 * amounts are read from ABConfigsHandler at each call and follow a configuration change at once.
 */
#include "Game/Managers/IAP/IAPProducts.h"

#include <array>
#include <utility>

#include "Game/Core/Config/ABConfigsHandler.h"

namespace Game::Managers::IAP {

namespace {

using Core::Config::ABConfigsHandler;
using Core::Config::ABConfigs::ProductIdsConfig;

// The field is a pointer to member, not a copy of the id, so the table can be constexpr while the
// id is read from the live configuration.
struct Entry {
    ProductRole role;
    std::string_view suffix;
    std::string ProductIdsConfig::*field;
};

// Rows must keep the order of ProductRole, because EntryOf uses the enum value as the index:
// RemoveAds is 0 and VipYearly 24. A new role needs its row at the same position and a larger
// size. Too few rows would still compile, leaving entries with a null field pointer.
constexpr std::array<Entry, 25> Table = {{
    {ProductRole::RemoveAds, "noads", &ProductIdsConfig::removeAdsProductId},
    {ProductRole::StarterPack, "starterpack", &ProductIdsConfig::starterPackProductId},
    {ProductRole::StarterPackGem, "starterpackgem", &ProductIdsConfig::starterPackProductIdGem},
    {ProductRole::BundledPermanentDoubleCoins, "bundledpermanent2xcoins",
     &ProductIdsConfig::bundledPermanentDoubleCoinsProductId},
    {ProductRole::PermanentDoubleCoins, "permanent2xcoins", &ProductIdsConfig::permanentDoubleCoinsProductId},
    {ProductRole::Skipits10, "skipits10", &ProductIdsConfig::skipits10ProductId},
    {ProductRole::Skipits30, "skipits30", &ProductIdsConfig::skipits30ProductId},
    {ProductRole::Skipits100, "skipits100", &ProductIdsConfig::skipits100ProductId},
    {ProductRole::Gem10, "gem10", &ProductIdsConfig::gem10ProductId},
    {ProductRole::Gem30, "gem30", &ProductIdsConfig::gem30ProductId},
    {ProductRole::Gem100, "gem100", &ProductIdsConfig::gem100ProductId},
    {ProductRole::Coin1, "coin1", &ProductIdsConfig::coin1ProductId},
    {ProductRole::Coin2, "coin2", &ProductIdsConfig::coin2ProductId},
    {ProductRole::Coin3, "coin3", &ProductIdsConfig::coin3ProductId},
    {ProductRole::PlaneTicketsSmall, "planeticketssmall", &ProductIdsConfig::planeTicketsSmallProductId},
    {ProductRole::PlaneTicketsMedium, "planeticketsmedium", &ProductIdsConfig::planeTicketsMediumProductId},
    {ProductRole::PlaneTicketsLarge, "planeticketslarge", &ProductIdsConfig::planeTicketsLargeProductId},
    {ProductRole::X2Speed, "x2speed", &ProductIdsConfig::x2SpeedProductId},
    {ProductRole::IncreaseTicketsCapacity, "increaseticketscapacity",
     &ProductIdsConfig::increaseTicketsCapacityProductId},
    {ProductRole::PiggyBank, "piggybank", &ProductIdsConfig::piggyBankProductId},
    {ProductRole::PiggyBankHalf, "piggybankhalf", &ProductIdsConfig::piggyBankHalfProductId},
    {ProductRole::PiggyBankOffer, "piggybankoffer", &ProductIdsConfig::piggyBankOfferProductId},
    {ProductRole::VipWeekly, "oneweek", &ProductIdsConfig::vipWeeklySubscriptionProductId},
    {ProductRole::VipMonthly, "onemonthsubscription", &ProductIdsConfig::vipMonthlySubscriptionProductId},
    {ProductRole::VipYearly, "oneyearsubscription", &ProductIdsConfig::vipYearlySubscriptionProductId},
}};

// There is no range check; the role must be one of the declared values. PiggyBank, for example, is
// 19 and picks the "piggybank" row.
const Entry& EntryOf(ProductRole role) {
    return Table[static_cast<size_t>(role)];
}

}  // namespace

// An empty id is refused first, since it would otherwise match any product whose configured id is
// empty. If two products are configured with the same id, the earlier row wins.
std::optional<ProductRole> IAPProducts::RoleOf(std::string_view productId) {
    if (productId.empty()) return std::nullopt;
    // The configured ids first: a record may give one product another product's built-in id.
    for (const Entry& e : Table)
        if (ABConfigsHandler::productIdsConfig.*e.field == productId) return e.role;
    // A separate pass, not a second test in the loop above. If Coin2 is configured with Coin1's
    // built-in id and Coin1 with a new one, a merged loop would stop at Coin1, while two passes
    // find Coin2.
    for (const Entry& e : Table)
        if (DefaultId(e.role) == productId) return e.role;
    return std::nullopt;
}

std::string IAPProducts::ConfiguredId(ProductRole role) {
    return ABConfigsHandler::productIdsConfig.*EntryOf(role).field;
}

std::string IAPProducts::DefaultId(ProductRole role) {
    return std::string(ProductIdsConfig::Prefix) + std::string(EntryOf(role).suffix);
}

// Decides both the premium flag in Credit and the EnabledNoAds event in AfterDelivery. The VIP
// roles are not included.
bool IAPProducts::ContainsNoAds(ProductRole role) {
    return role == ProductRole::RemoveAds || role == ProductRole::StarterPack ||
           role == ProductRole::StarterPackGem || role == ProductRole::BundledPermanentDoubleCoins;
}

bool IAPProducts::ContainsPermanentDoubleCoins(ProductRole role) {
    return role == ProductRole::PermanentDoubleCoins || role == ProductRole::BundledPermanentDoubleCoins;
}

bool IAPProducts::IsVip(ProductRole role) {
    return role == ProductRole::VipWeekly || role == ProductRole::VipMonthly ||
           role == ProductRole::VipYearly;
}

// OnStoreCompleted refuses restored transactions of these roles. A new product that can be bought
// repeatedly must be listed here or in one of the two helpers below, or its restoration would pass
// as a one-time purchase.
bool IAPProducts::IsConsumable(ProductRole role) {
    switch (role) {
        case ProductRole::Skipits10:
        case ProductRole::Skipits30:
        case ProductRole::Skipits100:
        case ProductRole::Gem10:
        case ProductRole::Gem30:
        case ProductRole::Gem100:
        case ProductRole::PiggyBank:
        case ProductRole::PiggyBankHalf:
        case ProductRole::PiggyBankOffer:
            return true;
        default:
            return IsTicketPack(role) || CoinPackIndex(role).has_value();
    }
}

bool IAPProducts::IsTicketPack(ProductRole role) {
    return role == ProductRole::PlaneTicketsSmall || role == ProductRole::PlaneTicketsMedium ||
           role == ProductRole::PlaneTicketsLarge;
}

// Skipits and gem packs of one size share an amount, as the caller chooses the currency. The piggy
// banks fall to 0 because their payout is configured.
int IAPProducts::ShopCurrencyAmount(ProductRole role) {
    switch (role) {
        case ProductRole::StarterPack:
        case ProductRole::StarterPackGem:
        case ProductRole::Skipits10:
        case ProductRole::Gem10:
            return 10;
        case ProductRole::Skipits30:
        case ProductRole::Gem30:
            return 30;
        case ProductRole::Skipits100:
        case ProductRole::Gem100:
            return 100;
        default:
            return 0;
    }
}

int IAPProducts::TicketsAmount(ProductRole role) {
    const auto& tickets = ABConfigsHandler::planeTicketsConfig;
    switch (role) {
        case ProductRole::PlaneTicketsSmall:
            return tickets.ticketsAmountSmall;
        case ProductRole::PlaneTicketsMedium:
            return tickets.ticketsAmountMedium;
        case ProductRole::PlaneTicketsLarge:
            return tickets.ticketsAmountLarge;
        default:
            return 0;
    }
}

// The number indexes IAPManager's coinPrices, so Coin3 gives 2 and, by default, 20000 base coins.
// Callers must test whether a value is present, not whether it is non-zero: Coin1 gives 0.
std::optional<int> IAPProducts::CoinPackIndex(ProductRole role) {
    switch (role) {
        case ProductRole::Coin1:
            return 0;
        case ProductRole::Coin2:
            return 1;
        case ProductRole::Coin3:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace Game::Managers::IAP
