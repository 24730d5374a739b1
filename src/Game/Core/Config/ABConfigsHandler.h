#pragma once
// The A/B records of the run. Setup() asks the publisher SDK once per start-up, before the
// container is built, for one record per record class (a missing or unreadable record is a new
// one with its defaults) and stores each in its static field below, where every feature reads it
// for the rest of the run. Setup also counts boots and sets the offer flag in the preferences.
//
// The records are the design's process-wide state; Reset() puts all of them back to their
// defaults at once, so each test starts clean.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Core/Event.h"
#include "platform/PublisherSdk/IRemoteConfigService.h"

#include "Game/Core/Config/ABConfigs/AccelerometerConfig.h"
#include "Game/Core/Config/ABConfigs/AfterCrashPanelConfig.h"
#include "Game/Core/Config/ABConfigs/CharacterConfig.h"
#include "Game/Core/Config/ABConfigs/CharacterFrictionConfig.h"
#include "Game/Core/Config/ABConfigs/CharacterMassAfterEjectionConfig.h"
#include "Game/Core/Config/ABConfigs/CoinIAPConfig.h"
#include "Game/Core/Config/ABConfigs/CollectiblesConfig.h"
#include "Game/Core/Config/ABConfigs/ControlPlaneAfterCollidingConfig.h"
#include "Game/Core/Config/ABConfigs/DampenedPersistCoinsConfig.h"
#include "Game/Core/Config/ABConfigs/DiscordConfig.h"
#include "Game/Core/Config/ABConfigs/DynamicDifficultyConfig.h"
#include "Game/Core/Config/ABConfigs/EngineMaxUpgradeConfig.h"
#include "Game/Core/Config/ABConfigs/FloatingButtonConfig.h"
#include "Game/Core/Config/ABConfigs/FreeRVShopConfig.h"
#include "Game/Core/Config/ABConfigs/GemConfig.h"
#include "Game/Core/Config/ABConfigs/GetAllButtonConfig.h"
#include "Game/Core/Config/ABConfigs/GoldenWingsConfig.h"
#include "Game/Core/Config/ABConfigs/HangarConfig.h"
#include "Game/Core/Config/ABConfigs/HintUpgrade.h"
#include "Game/Core/Config/ABConfigs/IncomeOfferPopup.h"
#include "Game/Core/Config/ABConfigs/IncreaseTicketsCapacityConfig.h"
#include "Game/Core/Config/ABConfigs/InstantWingPanel.h"
#include "Game/Core/Config/ABConfigs/InviteFriendsConfig.h"
#include "Game/Core/Config/ABConfigs/JoystickConfig.h"
#include "Game/Core/Config/ABConfigs/LevelDifficultyConfig.h"
#include "Game/Core/Config/ABConfigs/LevelSwitchConfig.h"
#include "Game/Core/Config/ABConfigs/LevelsDistanceConfig.h"
#include "Game/Core/Config/ABConfigs/LoadingScreensConfig.h"
#include "Game/Core/Config/ABConfigs/LowFPSOptimizationsConfig.h"
#include "Game/Core/Config/ABConfigs/Luckydrop.h"
#include "Game/Core/Config/ABConfigs/MainMenuTopBarConfig.h"
#include "Game/Core/Config/ABConfigs/MathGatesConfig.h"
#include "Game/Core/Config/ABConfigs/NavigationBarConfig.h"
#include "Game/Core/Config/ABConfigs/NewCurrencyCatalogConfig.h"
#include "Game/Core/Config/ABConfigs/OGDecalShadowConfig.h"
#include "Game/Core/Config/ABConfigs/OGOptimizationConfig.h"
#include "Game/Core/Config/ABConfigs/OfflineEarningsConfig.h"
#include "Game/Core/Config/ABConfigs/PermanentDoubleCoinsConfig.h"
#include "Game/Core/Config/ABConfigs/PersistCoinsConfig.h"
#include "Game/Core/Config/ABConfigs/PiggyBankConfig.h"
#include "Game/Core/Config/ABConfigs/PlaneTestConfig.h"
#include "Game/Core/Config/ABConfigs/PlaneTicketsConfig.h"
#include "Game/Core/Config/ABConfigs/ProductIdsConfig.h"
#include "Game/Core/Config/ABConfigs/PurchaserConfig.h"
#include "Game/Core/Config/ABConfigs/RocketConfig.h"
#include "Game/Core/Config/ABConfigs/SafeLimitsConfig.h"
#include "Game/Core/Config/ABConfigs/SeasonalEventConfig.h"
#include "Game/Core/Config/ABConfigs/ShopConfig.h"
#include "Game/Core/Config/ABConfigs/SkinShopConfig.h"
#include "Game/Core/Config/ABConfigs/SlingshotConfig.h"
#include "Game/Core/Config/ABConfigs/SmallWingsPlaneUpgradeConfig.h"
#include "Game/Core/Config/ABConfigs/SpeedometerConfig.h"
#include "Game/Core/Config/ABConfigs/TransitionsConfig.h"
#include "Game/Core/Config/ABConfigs/TutorialConfig.h"
#include "Game/Core/Config/ABConfigs/TutorialFinishLineConfig.h"
#include "Game/Core/Config/ABConfigs/TutorialJoystickConfig.h"
#include "Game/Core/Config/ABConfigs/TutorialSlingshotConfig.h"
#include "Game/Core/Config/ABConfigs/TutorialUpgradeConfig.h"
#include "Game/Core/Config/ABConfigs/UIConfig.h"
#include "Game/Core/Config/ABConfigs/Universe3Config.h"
#include "Game/Core/Config/ABConfigs/UniversesConfig.h"
#include "Game/Core/Config/ABConfigs/UniversesUI.h"
#include "Game/Core/Config/ABConfigs/UpgradeCardSteps.h"
#include "Game/Core/Config/ABConfigs/UpgradesUiImprovementsConfig.h"
#include "Game/Core/Config/ABConfigs/VIPConfig.h"
#include "Game/Core/Config/ABConfigs/X2SpeedTicketsConfig.h"
#include "Game/Features/Fx/FxConfig.h"

namespace Game::Core::Config {

class ABConfigsHandler {
public:
    static constexpr std::string_view BOOT_COUNT_PLAYER_PREFS_KEY = "BootCount";
    static constexpr std::string_view SHOULD_SHOW_OFFER_PLAYER_PREFS_KEY = "ShouldShowOffer";

    /// The start-up step: counts the boot, fetches every record from the SDK's process-wide
    /// remote configuration, subscribes the ad-revenue analytics and sets "ShouldShowOffer" on
    /// even boot counts above 1.
    static void Setup();
    /// The same with the given remote configuration.
    static void Setup(const Platform::PublisherSdk::IRemoteConfigService& sdk);
    /// The preference "BootCount" (0 before the first start).
    static int GetBootCount();
    /// Raises onGemSettingEnabled with useGems of gemConfig (a level scene has started).
    static void SetupActions();
    /// The configured store id for a default product id "io.dravel.plane.<suffix>" of a mapped
    /// product; any other text unchanged.
    static std::string ProductIdToAbProductId(std::string_view productId);

    /// Every record back to its defaults, listeners of onGemSettingEnabled and the ad-revenue
    /// hook dropped.
    static void Reset();

    /// Whether gems are in use, raised by SetupActions.
    static inline Engine::Event<bool> onGemSettingEnabled;
    /// Subscribes the ad-revenue analytics service to ad impressions; Setup calls it once. Set by
    /// the start-up code that owns the analytics service (nothing to subscribe without one).
    static inline std::function<void()> subscribeAdRevenueAnalytics;

    static inline ::Game::Core::Config::ABConfigs::SpeedometerConfig speedometerConfig;
    static inline ::Game::Core::Config::ABConfigs::JoystickConfig joystickConfig;
    static inline ::Game::Core::Config::ABConfigs::OfflineEarningsConfig offlineEarningsConfig;
    static inline ::Game::Core::Config::ABConfigs::PlaneTestConfig planeTestConfig;
    static inline ::Game::Core::Config::ABConfigs::CharacterFrictionConfig characterFrictionConfig;
    static inline ::Game::Core::Config::ABConfigs::CharacterMassAfterEjectionConfig
        characterMassAfterEjectionConfig;
    static inline ::Game::Core::Config::ABConfigs::CharacterConfig characterConfig;
    static inline ::Game::Core::Config::ABConfigs::GemConfig gemConfig;
    static inline ::Game::Core::Config::ABConfigs::SlingshotConfig slingshotConfig;
    static inline ::Game::Core::Config::ABConfigs::LowFPSOptimizationsConfig lowFPSOptimizationsConfig;
    static inline ::Game::Core::Config::ABConfigs::LevelDifficultyConfig levelDifficultyConfig;
    static inline ::Game::Core::Config::ABConfigs::PurchaserConfig purchaserConfig;
    static inline ::Game::Core::Config::ABConfigs::RocketConfig rocketConfig;
    static inline ::Game::Core::Config::ABConfigs::CoinIAPConfig coinIAPConfig;
    static inline ::Game::Core::Config::ABConfigs::PlaneTicketsConfig planeTicketsConfig;
    static inline ::Game::Core::Config::ABConfigs::UIConfig uIConfig;
    static inline ::Game::Core::Config::ABConfigs::InstantWingPanel instantWingPanel;
    static inline ::Game::Core::Config::ABConfigs::HintUpgrade hintUpgrade;
    static inline ::Game::Core::Config::ABConfigs::PermanentDoubleCoinsConfig permanentDoubleCoinsConfig;
    static inline ::Game::Core::Config::ABConfigs::ProductIdsConfig productIdsConfig;
    static inline ::Game::Core::Config::ABConfigs::ControlPlaneAfterCollidingConfig
        controlPlaneAfterCollidingConfig;
    static inline ::Game::Core::Config::ABConfigs::ShopConfig shopConfig;
    static inline ::Game::Core::Config::ABConfigs::UniversesUI universesUI;
    static inline ::Game::Core::Config::ABConfigs::TransitionsConfig transitionsConfig;
    static inline ::Game::Core::Config::ABConfigs::VIPConfig vIPConfig;
    static inline ::Game::Core::Config::ABConfigs::GetAllButtonConfig getAllButtonConfig;
    static inline ::Game::Core::Config::ABConfigs::Luckydrop luckydropConfig;
    static inline ::Game::Core::Config::ABConfigs::IncomeOfferPopup incomeOfferPopup;
    static inline ::Game::Core::Config::ABConfigs::MainMenuTopBarConfig mainMenuTopBarConfig;
    static inline ::Game::Core::Config::ABConfigs::NavigationBarConfig navigationBarConfig;
    static inline ::Game::Core::Config::ABConfigs::FloatingButtonConfig floatingButtonConfig;
    static inline ::Game::Core::Config::ABConfigs::SafeLimitsConfig safeLimitsConfig;
    static inline ::Game::Core::Config::ABConfigs::HangarConfig hangarConfig;
    static inline ::Game::Core::Config::ABConfigs::OGOptimizationConfig oGOptimizationConfig;
    static inline ::Game::Core::Config::ABConfigs::OGDecalShadowConfig oGDecalShadowConfig;
    static inline ::Game::Core::Config::ABConfigs::Universe3Config universe3Config;
    static inline ::Game::Core::Config::ABConfigs::TutorialConfig tutorialConfig;
    static inline ::Game::Core::Config::ABConfigs::TutorialSlingshotConfig tutorialSlingshotConfig;
    static inline ::Game::Core::Config::ABConfigs::TutorialUpgradeConfig tutorialUpgradeConfig;
    static inline ::Game::Core::Config::ABConfigs::TutorialJoystickConfig tutorialJoystickConfig;
    static inline ::Game::Core::Config::ABConfigs::TutorialFinishLineConfig tutorialFinishLineConfig;
    static inline ::Game::Core::Config::ABConfigs::UniversesConfig universesConfig;
    static inline ::Game::Core::Config::ABConfigs::PersistCoinsConfig persistCoinsConfig;
    /// Whether the remote configuration delivered a readable PersistCoinsConfig. Coins and income
    /// are reset at the end of a universe only when a delivered record switches persistence off;
    /// a default install, which has none, keeps them.
    static inline bool persistCoinsConfigDelivered = false;
    static inline ::Game::Core::Config::ABConfigs::EngineMaxUpgradeConfig engineMaxUpgradeConfig;
    static inline ::Game::Core::Config::ABConfigs::AccelerometerConfig accelerometerConfig;
    static inline ::Game::Core::Config::ABConfigs::SkinShopConfig skinShopConfig;
    static inline ::Game::Core::Config::ABConfigs::PiggyBankConfig piggyBankConfig;
    static inline ::Game::Core::Config::ABConfigs::AfterCrashPanelConfig afterCrashPanelConfig;
    static inline ::Game::Core::Config::ABConfigs::DampenedPersistCoinsConfig dampenedPersistCoinsConfig;
    static inline ::Game::Core::Config::ABConfigs::NewCurrencyCatalogConfig newCurrencyCatalogConfig;
    static inline ::Game::Core::Config::ABConfigs::FreeRVShopConfig freeRVShopConfig;
    static inline ::Game::Core::Config::ABConfigs::MathGatesConfig mathGatesConfig;
    static inline ::Game::Features::Fx::FxConfig FxConfig;
    static inline ::Game::Core::Config::ABConfigs::SmallWingsPlaneUpgradeConfig SmallWingsPlaneUpgradeConfig;
    static inline ::Game::Core::Config::ABConfigs::CollectiblesConfig CollectiblesConfig;
    static inline ::Game::Core::Config::ABConfigs::SeasonalEventConfig seasonalEventConfig;
    static inline ::Game::Core::Config::ABConfigs::LevelSwitchConfig levelSwitchConfig;
    static inline ::Game::Core::Config::ABConfigs::InviteFriendsConfig inviteFriendsConfig;
    static inline ::Game::Core::Config::ABConfigs::LevelsDistanceConfig levelsDistanceConfig;
    static inline ::Game::Core::Config::ABConfigs::DiscordConfig discordConfig;
    static inline ::Game::Core::Config::ABConfigs::DynamicDifficultyConfig dynamicDifficultyConfig;
    static inline ::Game::Core::Config::ABConfigs::UpgradeCardSteps UpgradeCardSteps;
    static inline ::Game::Core::Config::ABConfigs::LoadingScreensConfig loadingScreensConfig;
    static inline ::Game::Core::Config::ABConfigs::X2SpeedTicketsConfig x2SpeedTicketsConfig;
    static inline ::Game::Core::Config::ABConfigs::IncreaseTicketsCapacityConfig
        increaseTicketsCapacityConfig;
    static inline ::Game::Core::Config::ABConfigs::GoldenWingsConfig goldenWingsConfig;
    static inline ::Game::Core::Config::ABConfigs::UpgradesUiImprovementsConfig upgradesUiImprovementsConfig;
};

}  // namespace Game::Core::Config
