/*
 * Connects the product names used in code with the store identifiers held in a record. The suffix
 * constants are the fixed lookup keys, the string members hold the current identifiers, and
 * MappedSuffixes pairs each key with a pointer to its member. Fields gives a visitor access to the
 * same members, so an identifier it replaces is what a later lookup through the table reads. A new
 * product therefore needs a suffix, a member with a default, a table entry and a line in Fields.
 */
#pragma once
// A/B record: the store product identifier configured for each product. Each defaults to the
// prefix "io.dravel.plane." followed by its suffix (the remove-ads product to "noads"); the
// publisher can point a product at another store entry without a new build. The suffix
// constants name the products as the game's code asks for them.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Game::Core::Config::ABConfigs {

struct ProductIdsConfig {
    static constexpr std::string_view ClassName = "ProductIdsConfig";
    // Ends with a dot, so a suffix is appended directly with no separator of its own.
    static constexpr std::string_view Prefix = "io.dravel.plane.";

    // Differs from the ending of the default identifier, "noads"; prefixing this constant does not
    // reproduce the default of removeAdsProductId.
    static constexpr std::string_view REMOVE_ADS_PRODUCT_ID_SUFFIX = "removeads";
    static constexpr std::string_view STARTER_PACK_PRODUCT_ID_SUFFIX = "starterpack";
    static constexpr std::string_view SKIPITS_10_PRODUCT_ID_SUFFIX = "skipits10";
    static constexpr std::string_view SKIPITS_30_PRODUCT_ID_SUFFIX = "skipits30";
    static constexpr std::string_view SKIPITS_100_PRODUCT_ID_SUFFIX = "skipits100";
    static constexpr std::string_view STARTER_PACK_GEM_PRODUCT_ID_SUFFIX = "starterpackgem";
    // This is also the beginning of "gem100", so suffixes must be compared whole; a starts-with
    // test would confuse the two. The same holds for "skipits10" and "skipits100".
    static constexpr std::string_view GEM_10_PRODUCT_ID_SUFFIX = "gem10";
    static constexpr std::string_view GEM_30_PRODUCT_ID_SUFFIX = "gem30";
    static constexpr std::string_view GEM_100_PRODUCT_ID_SUFFIX = "gem100";
    static constexpr std::string_view COIN_1_PRODUCT_ID_SUFFIX = "coin1";
    static constexpr std::string_view COIN_2_PRODUCT_ID_SUFFIX = "coin2";
    static constexpr std::string_view COIN_3_PRODUCT_ID_SUFFIX = "coin3";
    static constexpr std::string_view PLANE_TICKETS_SMALL_PRODUCT_ID_SUFFIX = "planeticketssmall";
    static constexpr std::string_view PLANE_TICKETS_MEDIUM_PRODUCT_ID_SUFFIX = "planeticketsmedium";
    static constexpr std::string_view PLANE_TICKETS_LARGE_PRODUCT_ID_SUFFIX = "planeticketslarge";
    static constexpr std::string_view PERMANENT_DOUBLE_COINS_PRODUCT_ID_SUFFIX = "permanent2xcoins";
    // Ends with the whole text of the unbundled suffix, "permanent2xcoins". An ends-with test on
    // an identifier would match both products, and the unbundled one comes first in
    // MappedSuffixes.
    static constexpr std::string_view BUNDLED_PERMANENT_DOUBLE_COINS_PRODUCT_ID_SUFFIX =
        "bundledpermanent2xcoins";
    // The subscription suffixes do not share one pattern: the weekly one is just "oneweek", while
    // the monthly and yearly ones end in "subscription".
    static constexpr std::string_view VIP_WEEKLY_SUBSCRIPTION_PRODUCT_ID_SUFFIX = "oneweek";
    static constexpr std::string_view VIP_MONTHLY_SUBSCRIPTION_PRODUCT_ID_SUFFIX = "onemonthsubscription";
    static constexpr std::string_view VIP_YEARLY_SUBSCRIPTION_PRODUCT_ID_SUFFIX = "oneyearsubscription";
    // "piggybank" also begins the half and offer suffixes, which are separate products with their
    // own members.
    static constexpr std::string_view PIGGY_BANK_ID_SUFIX = "piggybank";
    static constexpr std::string_view PIGGY_BANK_HALF_ID_SUFIX = "piggybankhalf";
    static constexpr std::string_view PIGGY_BANK_OFFER_ID_SUFIX = "piggybankoffer";
    static constexpr std::string_view X2_SPEED = "x2speed";
    static constexpr std::string_view INCREASE_TICKETS_CAPACITY = "increaseticketscapacity";

    // Prefix is a string_view, so it is converted to std::string before the suffix is appended.
    // The defaults repeat the suffix texts as literals instead of using the constants above, so
    // changing a constant does not change the default identifier.
    std::string removeAdsProductId = std::string(Prefix) + "noads";
    std::string starterPackProductId = std::string(Prefix) + "starterpack";
    std::string skipits10ProductId = std::string(Prefix) + "skipits10";
    std::string skipits30ProductId = std::string(Prefix) + "skipits30";
    std::string skipits100ProductId = std::string(Prefix) + "skipits100";
    // "Gem" comes last in this member and in its key, unlike in gem10ProductId; the key in Fields
    // has to keep that order.
    std::string starterPackProductIdGem = std::string(Prefix) + "starterpackgem";
    std::string gem10ProductId = std::string(Prefix) + "gem10";
    std::string gem30ProductId = std::string(Prefix) + "gem30";
    std::string gem100ProductId = std::string(Prefix) + "gem100";
    std::string coin1ProductId = std::string(Prefix) + "coin1";
    std::string coin2ProductId = std::string(Prefix) + "coin2";
    std::string coin3ProductId = std::string(Prefix) + "coin3";
    std::string planeTicketsSmallProductId = std::string(Prefix) + "planeticketssmall";
    std::string planeTicketsMediumProductId = std::string(Prefix) + "planeticketsmedium";
    std::string planeTicketsLargeProductId = std::string(Prefix) + "planeticketslarge";
    std::string permanentDoubleCoinsProductId = std::string(Prefix) + "permanent2xcoins";
    std::string bundledPermanentDoubleCoinsProductId = std::string(Prefix) + "bundledpermanent2xcoins";
    std::string vipWeeklySubscriptionProductId = std::string(Prefix) + "oneweek";
    std::string vipMonthlySubscriptionProductId = std::string(Prefix) + "onemonthsubscription";
    std::string vipYearlySubscriptionProductId = std::string(Prefix) + "oneyearsubscription";
    std::string piggyBankProductId = std::string(Prefix) + "piggybank";
    std::string piggyBankHalfProductId = std::string(Prefix) + "piggybankhalf";
    std::string piggyBankOfferProductId = std::string(Prefix) + "piggybankoffer";
    std::string x2SpeedProductId = std::string(Prefix) + "x2speed";
    std::string increaseTicketsCapacityProductId = std::string(Prefix) + "increaseticketscapacity";

    using ProductField = std::string ProductIdsConfig::*;
    /// The products ProductIdToAbProductId maps, by suffix. The no-ads product answers to both its
    /// built-in suffix "noads" and the older "removeads"; the piggy-bank, double-speed and capacity
    /// products are mapped too, so their buttons buy the id the record configures.
    static constexpr std::array<std::pair<std::string_view, ProductField>, 26> MappedSuffixes() {
        // The array size is fixed at 26: 25 members, with the remove-ads one listed twice. A
        // further entry needs a larger size to compile, while a size larger than the list would
        // leave trailing entries with an empty suffix and a null member pointer. The pointers
        // belong to no particular record; applying one as record.*field reads that record's
        // current identifier, so the table need not be rebuilt after values change.
        return {{
            {REMOVE_ADS_PRODUCT_ID_SUFFIX, &ProductIdsConfig::removeAdsProductId},
            {"noads", &ProductIdsConfig::removeAdsProductId},
            {STARTER_PACK_PRODUCT_ID_SUFFIX, &ProductIdsConfig::starterPackProductId},
            {SKIPITS_10_PRODUCT_ID_SUFFIX, &ProductIdsConfig::skipits10ProductId},
            {SKIPITS_30_PRODUCT_ID_SUFFIX, &ProductIdsConfig::skipits30ProductId},
            {SKIPITS_100_PRODUCT_ID_SUFFIX, &ProductIdsConfig::skipits100ProductId},
            {STARTER_PACK_GEM_PRODUCT_ID_SUFFIX, &ProductIdsConfig::starterPackProductIdGem},
            {GEM_10_PRODUCT_ID_SUFFIX, &ProductIdsConfig::gem10ProductId},
            {GEM_30_PRODUCT_ID_SUFFIX, &ProductIdsConfig::gem30ProductId},
            {GEM_100_PRODUCT_ID_SUFFIX, &ProductIdsConfig::gem100ProductId},
            {COIN_1_PRODUCT_ID_SUFFIX, &ProductIdsConfig::coin1ProductId},
            {COIN_2_PRODUCT_ID_SUFFIX, &ProductIdsConfig::coin2ProductId},
            {COIN_3_PRODUCT_ID_SUFFIX, &ProductIdsConfig::coin3ProductId},
            {PLANE_TICKETS_SMALL_PRODUCT_ID_SUFFIX, &ProductIdsConfig::planeTicketsSmallProductId},
            {PLANE_TICKETS_MEDIUM_PRODUCT_ID_SUFFIX, &ProductIdsConfig::planeTicketsMediumProductId},
            {PLANE_TICKETS_LARGE_PRODUCT_ID_SUFFIX, &ProductIdsConfig::planeTicketsLargeProductId},
            {PERMANENT_DOUBLE_COINS_PRODUCT_ID_SUFFIX, &ProductIdsConfig::permanentDoubleCoinsProductId},
            {BUNDLED_PERMANENT_DOUBLE_COINS_PRODUCT_ID_SUFFIX,
             &ProductIdsConfig::bundledPermanentDoubleCoinsProductId},
            {VIP_WEEKLY_SUBSCRIPTION_PRODUCT_ID_SUFFIX, &ProductIdsConfig::vipWeeklySubscriptionProductId},
            {VIP_MONTHLY_SUBSCRIPTION_PRODUCT_ID_SUFFIX, &ProductIdsConfig::vipMonthlySubscriptionProductId},
            {VIP_YEARLY_SUBSCRIPTION_PRODUCT_ID_SUFFIX, &ProductIdsConfig::vipYearlySubscriptionProductId},
            {PIGGY_BANK_ID_SUFIX, &ProductIdsConfig::piggyBankProductId},
            {PIGGY_BANK_HALF_ID_SUFIX, &ProductIdsConfig::piggyBankHalfProductId},
            {PIGGY_BANK_OFFER_ID_SUFIX, &ProductIdsConfig::piggyBankOfferProductId},
            {X2_SPEED, &ProductIdsConfig::x2SpeedProductId},
            {INCREASE_TICKETS_CAPACITY, &ProductIdsConfig::increaseTicketsCapacityProductId},
        }};
    }

    // Visits each identifier once, although remove-ads has two suffixes in the table. The visitor
    // gets the full identifier, prefix included: a replacement such as "gem10" alone would be
    // stored without the prefix, since nothing here adds it.
    static void Fields(auto& self, auto& v) {
        v("removeAdsProductId", self.removeAdsProductId);
        v("starterPackProductId", self.starterPackProductId);
        v("skipits10ProductId", self.skipits10ProductId);
        v("skipits30ProductId", self.skipits30ProductId);
        v("skipits100ProductId", self.skipits100ProductId);
        v("starterPackProductIdGem", self.starterPackProductIdGem);
        v("gem10ProductId", self.gem10ProductId);
        v("gem30ProductId", self.gem30ProductId);
        v("gem100ProductId", self.gem100ProductId);
        v("coin1ProductId", self.coin1ProductId);
        v("coin2ProductId", self.coin2ProductId);
        v("coin3ProductId", self.coin3ProductId);
        v("planeTicketsSmallProductId", self.planeTicketsSmallProductId);
        v("planeTicketsMediumProductId", self.planeTicketsMediumProductId);
        v("planeTicketsLargeProductId", self.planeTicketsLargeProductId);
        v("permanentDoubleCoinsProductId", self.permanentDoubleCoinsProductId);
        v("bundledPermanentDoubleCoinsProductId", self.bundledPermanentDoubleCoinsProductId);
        v("vipWeeklySubscriptionProductId", self.vipWeeklySubscriptionProductId);
        v("vipMonthlySubscriptionProductId", self.vipMonthlySubscriptionProductId);
        v("vipYearlySubscriptionProductId", self.vipYearlySubscriptionProductId);
        v("piggyBankProductId", self.piggyBankProductId);
        v("piggyBankHalfProductId", self.piggyBankHalfProductId);
        v("piggyBankOfferProductId", self.piggyBankOfferProductId);
        v("x2SpeedProductId", self.x2SpeedProductId);
        // The last two products have keys ending in "ProductId" like the others, although their
        // suffix constants, X2_SPEED and INCREASE_TICKETS_CAPACITY, carry no such ending.
        v("increaseTicketsCapacityProductId", self.increaseTicketsCapacityProductId);
    }
};

}  // namespace Game::Core::Config::ABConfigs
