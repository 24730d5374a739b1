#pragma once
// VIPController: the VIP subscription and its daily reward. A player is VIP while one of the
// three VIP subscriptions runs on the store's clock (not because of the SDK's premium flag: a
// no-ads buyer is not VIP), and stops being VIP when it lapses. A VIP player gets the SDK's
// premium state, the VIP menu when the VIP screen opens, and once per local calendar day a reward
// of coins (income multiplier x amount_daily_coins), a second currency and plane tickets, which
// the gameplay handler credits on onGetVIPDailyCoinsGemsandTickets. The claim date reaches the
// save file in the same save as that credit.

#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/DateTime.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::IAP {
class IIAPManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::Objects::Others::Seams {
class IItemTransactionReporter;
}

namespace Game::qmr {
class VIPLevelSelectionCanvas;
}

namespace Game::Shop {

class VipButtonView;

class VIPController : public Engine::Clonable<VIPController, Core::GameBehaviour>,
                      public Engine::IInjectable {
public:
    static constexpr const char* LastPopupPrefsKey = "lastVIPPopupDisplayTime";

    /// The VIP state now (true: VIP).
    static inline Engine::Event<bool> OnVipActivated;
    /// A VIP subscription was just bought.
    static inline Engine::Event<VIPController*> OnVipPurchased;
    /// The daily reward: coins, the second currency (gems on iPhone, skipits elsewhere), tickets.
    static inline Engine::Event<const Engine::BigInteger&, int, int> onGetVIPDailyCoinsGemsandTickets;

    Engine::Ref<Engine::UI::CanvasGroup> vipCanvasGroup;
    /// The menu a VIP player sees when the VIP screen opens.
    Engine::Ref<qmr::VIPLevelSelectionCanvas> vipMenu;
    bool IsVIP = false;
    /// When false the screen cannot be opened.
    bool ConfigEnabled = true;
    std::string yearlyId = "io.dravel.plane.oneyearsubscription";
    std::string monthlyId = "io.dravel.plane.onemonthsubscription";
    std::string weeklyId = "io.dravel.plane.oneweek";
    /// The publisher's privacy-policy page (a scene setting, from content/Store/Vip.json).
    std::string privacyPolicyUrl;
    /// The two layouts of the subscription buttons, each highlighting one offer, and the one in use.
    Engine::Ref<VipButtonView> yearFocus;
    Engine::Ref<VipButtonView> monthFocus;
    Engine::Ref<VipButtonView> buttonTexts;

    Managers::IAP::IIAPManager* iapManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Objects::Others::Seams::IItemTransactionReporter* myAnalyticsManager = nullptr;
    /// Sends the claim's delayed report; it outlives the level (the analytics manager). Without
    /// one the level object waits, and a level loaded meanwhile drops the report.
    Core::GameBehaviour* reportScheduler = nullptr;

    VIPController() = default;
    VIPController(const VIPController& other);
    void Inject(Engine::Resolver& resolver) override;

    /// Opens (true) or closes the VIP screen: the menu for a VIP player, the offer for the others.
    void SetScreenState(bool state);
    void OnVIPDisplayStateChanged(bool state) { SetScreenState(state); }
    void OnWeeklyClick();
    void OnMonthlyClick();
    void OnYearlyClick();
    /// Opens the privacy-policy page in the browser; false when there is no valid https link.
    bool OpenPrivacy();

    std::string GetWeeklyAbProductId() const;
    std::string GetMonthlyAbProductId() const;
    std::string GetYearlyAbProductId() const;
    bool isPremiumMember() const { return IsVIP; }
    /// The local date and time of the last daily reward (the zero date when never claimed).
    Engine::DateTime GetLastVIPClaimedDate() const { return _lastClaimedRewardDate; }
    /// The daily coins: income multiplier x amount_daily_coins in single precision, halves to even.
    Engine::BigInteger DailyCoins() const;
    /// The reward, once per local calendar day; false when it was not given.
    bool TryGiveDailyVIPReward();
    /// Never claimed, or last claimed on an earlier local day.
    bool DailyRewardWaiting() const;
    /// Seconds until the next local midnight after the last claim (0 when waiting).
    double SecondsUntilNextDailyReward() const;
    void ActivateVIP(bool firstTime);
    /// A VIP subscription runs on the store's clock.
    bool HasActiveSubscription() const;
    bool ScreenOpen() const { return _screenOpen; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnStoreReady();
    void ChooseButtonLayout();
    void ShowPrices();
    void OnPurchaseSucceeded(const std::string& productId);
    void DeactivateVIP();
    void MaybeShowStartPopup();
    void Buy(const std::string& builtInId);

    Engine::DateTime _lastClaimedRewardDate;
    bool _screenOpen = false;
    double _nextExpiryCheck = 0.0;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::Shop
