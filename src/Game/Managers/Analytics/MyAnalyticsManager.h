#pragma once
// MyAnalyticsManager: where game events become analytics records of the publisher SDK. It hears
// the flight (launch, crash, finish line, the collect press), the shop opening and closing, the
// boost buttons and the upgrade levels, and it offers the reports every other part calls: item
// transactions (currency gained positive, spent negative), funnel steps and custom events. It
// holds no state of its own between events; its listeners live from enable to disable.

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/Others/Others/GameItemType.h"
#include "Game/Others/Others/PlacementType.h"
#include "Game/Signals/CollectCoinsPressType.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::Shop {
class IShopEvents;
}
namespace Game::qmr {
class EventTokens;
}

namespace Game::Managers::Analytics {

class MyAnalyticsManager : public Core::GameBehaviour,
                           public Engine::IInjectable,
                           public Core::IEventSubscriberDeclarator,
                           public Objects::Others::Seams::IItemTransactionReporter {
public:
    using GameItemType = Others::Others::GameItemType;
    using PlacementType = Others::Others::PlacementType;
    using UpgradeType = Upgrades::UpgradeType;

    enum class BuyType { COIN = 0, RV = 1, GEM = 2 };
    enum class FunnelName { upgrade_funnel = 0, meta_funnel = 1, event_funnel = 2 };

    /// Level counters (+1) at which the level-achieved event goes out.
    static inline const std::set<int> OfferwallTrackedLevels = {15, 20, 25, 30, 40, 50};
    /// The attribution provider only.
    static inline const std::vector<std::string> AttributionAnalyticsProviders = {"Attribution"};
    /// The product-analytics provider only.
    static inline const std::vector<std::string> ProductAnalyticsProviders = {"ProductAnalytics"};

    /// Event names to the attribution provider's tokens; may be absent.
    std::shared_ptr<qmr::EventTokens> attributionEventTokens;
    Scenes::IScenesManager* scenesManager = nullptr;
    ::Game::Shop::IShopEvents* shopEvents = nullptr;
    PersistentDataManager* persistentDataManager = nullptr;
    Upgrades::IUpgradesManager* upgradesManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    // Item transactions.
    /// One record: the item's name and category, |amount| units, "In" for a positive amount and
    /// "Out" otherwise, the item's balance and the placement's name.
    void OnItemTransaction(GameItemType item, double amount, PlacementType placement) override;
    /// +1 unit of the upgrade's item, at the card placement of the type and the way it was paid.
    void OnCardItemTransaction(UpgradeType type, BuyType buyType);
    /// Coins (negative: spent) paid on a card.
    void OnCoinItemTransactionToCard(double amount, UpgradeType type);
    void OnGemItemTransactionToCard(double amount, UpgradeType type);
    /// A skipit spent (or gained) for a rewarded-video type ("doubleCoins", "rocket", ...).
    void OnSkipitItemTransactionToCard(int amount, const std::string& rvtype);

    // Funnels and custom events.
    /// With addContextProperties, "level" and the context parameters are added first.
    void SendCustomEvent(const std::string& name, nlohmann::json properties = nullptr,
                         bool addContextProperties = false);
    /// "not_enough_coins" with the balances and the three upgrade prices.
    void LogNotEnoughCoins();
    void OnGetGemRV();
    void OnEventStarted(const std::string& eventKey);
    void OnEventCompleted(const std::string& eventKey);
    void OnEventPickCollectable(const std::string& eventKey, int total);
    void TrackFunnel(FunnelName funnel, const std::string& step) const;

    // Flight reports (the listeners; public for the screens that stand in for missing buttons).
    void OnLevelStarted();
    void OnLevelFailed(const Engine::BigInteger& distance, float distanceNormalized, bool isNewRecord);
    void OnLevelCompleted(int distance);
    void OnCollectCoinsPressed(Signals::CollectCoinsPressType pressType);
    void OnOpenedShop();
    void OnClosedShop();
    void OnUseRocketPressed();
    void OnUseGoldenWingsPressed();
    void OnOpenUniversePressed();
    void OnCloseUniversePressed();
    void OnUpgradeLevelChanged(UpgradeType type);
    void LogGameFinish(bool isWin, int distance, float distanceNormalized, bool isNewRecord);

    // Helpers.
    /// The level counter + 1 as text ("1" before the first level is beaten).
    std::string GetLevelId() const;
    bool FunnelLevelCheck() const;
    bool FunnelRocketCheck() const;
    bool FunnelCardCheck(UpgradeType type) const;
    static GameItemType GetUpgradeTransactionType(UpgradeType type);
    static PlacementType GetUpgradeTransactionPlacement(UpgradeType type, BuyType buyType);
    static PlacementType GetSkipitTransactionPlacement(const std::string& rvtype);
    /// The SDK's item category of an item ("soft_currency", "persistent", ...).
    static std::string ItemCategory(GameItemType item);
    static std::string FunnelText(FunnelName funnel);
    /// The balance sent with a transaction of the item.
    double GetItemBalance(GameItemType item) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SendLevelAchieved();
    /// The card level the upgrade funnels speak of: the rocket level + 1, or the tier + 1.
    int CardLevel(UpgradeType type) const;

    std::vector<Engine::Subscription> _subscriptions;
    bool _subscribed = false;
};

}  // namespace Game::Managers::Analytics
