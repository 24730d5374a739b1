#pragma once
// MyAnalyticsManager: where game events become analytics records of the publisher SDK. For now it
// carries the item transactions (currency and items gained or spent); funnels and custom events
// join with the shop. Currency gained is reported as a positive amount, spent as a negative one.

#include <string>
#include <string_view>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/Others/Others/GameItemType.h"
#include "Game/Others/Others/PlacementType.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::Managers::Analytics {

class MyAnalyticsManager : public Core::GameBehaviour,
                           public Engine::IInjectable,
                           public Objects::Others::Seams::IItemTransactionReporter {
public:
    using GameItemType = Others::Others::GameItemType;
    using PlacementType = Others::Others::PlacementType;

    enum class BuyType { COIN = 0, RV = 1, GEM = 2 };

    PersistentDataManager* persistentDataManager = nullptr;
    Scenes::IScenesManager* scenesManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// One item-transaction record: the item's name and category, |amount| units, "In" for a
    /// positive amount and "Out" otherwise, the item's balance and the placement's name.
    void OnItemTransaction(GameItemType item, double amount, PlacementType placement) override;

    /// The custom event "not_enough_coins".
    void LogNotEnoughCoins();
    /// One level of an upgrade granted on its card, paid as buyType.
    void OnCardItemTransaction(Managers::Upgrades::UpgradeType type, BuyType buyType);
    /// Coins (negative: spent) paid for a level on the type's card.
    void OnCoinItemTransactionToCard(double amount, Managers::Upgrades::UpgradeType type);
    /// Gems (negative: spent) paid for a level on the type's card.
    void OnGemItemTransactionToCard(double amount, Managers::Upgrades::UpgradeType type);

    /// Skipits (negative: spent) paid in place of a video of the type rvtype.
    void OnSkipitItemTransactionToCard(int amount, const std::string& rvtype);
    /// The placement of a skipit spent for a video type (None for a type outside the table).
    static PlacementType GetSkipitTransactionPlacement(std::string_view rvtype);

    /// The SDK's item category of an item ("soft_currency", "persistent", ...).
    static std::string ItemCategory(GameItemType item);
    /// The balance sent with a transaction of the item.
    double GetItemBalance(GameItemType item) const;
};

}  // namespace Game::Managers::Analytics
