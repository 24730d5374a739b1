/*
 * Loads the A/B records of a run into static fields and turns some of them into actions. Setup
 * counts the boot, then fills each field through Fetch, which asks the remote configuration by
 * class name and falls back to a default record. Only after that does it run the ad-revenue hook
 * and decide on the offer flag. SetupActions and ProductIdToAbProductId read the stored records,
 * so before Setup they work with defaults. Reset undoes the static state but leaves the stored
 * preferences alone.
 */
#include "Game/Core/Config/ABConfigsHandler.h"

#include <nlohmann/json.hpp>

#include "Game/Utils/Serialization/JsonFields.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Serialization/JsonText.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

namespace Game::Core::Config {

namespace {

// The SDK's record of class T filled from its remote item, or a default record when there is none
// or it cannot be read (logged: the defaults then apply to the whole record).
// delivered, when given, tells whether the record came from the remote configuration.
template <class T>
T Fetch(const Platform::PublisherSdk::IRemoteConfigService& sdk, bool* delivered = nullptr) {
    // Cleared before anything can fail, so both early returns below report false and a repeated
    // Setup cannot keep an old true.
    if (delivered != nullptr) *delivered = false;
    // The class name doubles as the remote key, so changing a record's ClassName changes which
    // remote item fills it.
    std::optional<std::string> text = sdk.GetABRecordJson(T::ClassName);
    if (!text) return T{};
    // Reading starts from a record with its defaults. It is local to this call, so a read that
    // throws halfway never reaches the static field.
    T record;
    try {
        Utils::Serialization::JsonFields::Read(Engine::JsonText::ParseOrderedOrThrow(*text), record);
    } catch (const std::exception& error) {
        // ClassName is a string_view, which has to become a std::string before it can be joined
        // with the other texts.
        Engine::Debug::LogWarning("[ABConfigs] " + std::string(T::ClassName) +
                                  " could not be read; using its defaults. " + error.what());
        // A new record is returned instead of the partly filled one, so values from a broken text
        // never mix with defaults.
        return T{};
    }
    // Set only once parsing and reading have both succeeded; a text that arrived but could not be
    // read counts as not delivered.
    if (delivered != nullptr) *delivered = true;
    return record;
}

}  // namespace

// Hands the process-wide service to the overload below, which does all the work; passing another
// IRemoteConfigService there runs the same steps on different data.
void ABConfigsHandler::Setup() {
    Setup(Platform::PublisherSdk::RemoteConfigService::Instance());
}

// Works in a fixed order: count the boot, replace the records, run the hook, decide on the offer.
// Calling it twice in one run counts two boots and runs the hook twice.
void ABConfigsHandler::Setup(const Platform::PublisherSdk::IRemoteConfigService& sdk) {
    // Written before the fetches, so the count read again at the end already includes this start:
    // a first run stores 0 + 1 = 1.
    Engine::PlayerPrefs::SetInt(BOOT_COUNT_PLAYER_PREFS_KEY, GetBootCount() + 1);

    // Each assignment replaces the whole record, so nothing from an earlier Setup survives. A new
    // record class needs a line here and one in Reset, or it keeps its defaults here and leaks its
    // values between tests there.
    speedometerConfig = Fetch<::Game::Core::Config::ABConfigs::SpeedometerConfig>(sdk);
    joystickConfig = Fetch<::Game::Core::Config::ABConfigs::JoystickConfig>(sdk);
    offlineEarningsConfig = Fetch<::Game::Core::Config::ABConfigs::OfflineEarningsConfig>(sdk);
    planeTestConfig = Fetch<::Game::Core::Config::ABConfigs::PlaneTestConfig>(sdk);
    characterFrictionConfig = Fetch<::Game::Core::Config::ABConfigs::CharacterFrictionConfig>(sdk);
    characterMassAfterEjectionConfig =
        Fetch<::Game::Core::Config::ABConfigs::CharacterMassAfterEjectionConfig>(sdk);
    characterConfig = Fetch<::Game::Core::Config::ABConfigs::CharacterConfig>(sdk);
    gemConfig = Fetch<::Game::Core::Config::ABConfigs::GemConfig>(sdk);
    slingshotConfig = Fetch<::Game::Core::Config::ABConfigs::SlingshotConfig>(sdk);
    lowFPSOptimizationsConfig = Fetch<::Game::Core::Config::ABConfigs::LowFPSOptimizationsConfig>(sdk);
    levelDifficultyConfig = Fetch<::Game::Core::Config::ABConfigs::LevelDifficultyConfig>(sdk);
    purchaserConfig = Fetch<::Game::Core::Config::ABConfigs::PurchaserConfig>(sdk);
    rocketConfig = Fetch<::Game::Core::Config::ABConfigs::RocketConfig>(sdk);
    coinIAPConfig = Fetch<::Game::Core::Config::ABConfigs::CoinIAPConfig>(sdk);
    planeTicketsConfig = Fetch<::Game::Core::Config::ABConfigs::PlaneTicketsConfig>(sdk);
    uIConfig = Fetch<::Game::Core::Config::ABConfigs::UIConfig>(sdk);
    instantWingPanel = Fetch<::Game::Core::Config::ABConfigs::InstantWingPanel>(sdk);
    hintUpgrade = Fetch<::Game::Core::Config::ABConfigs::HintUpgrade>(sdk);
    permanentDoubleCoinsConfig = Fetch<::Game::Core::Config::ABConfigs::PermanentDoubleCoinsConfig>(sdk);
    productIdsConfig = Fetch<::Game::Core::Config::ABConfigs::ProductIdsConfig>(sdk);
    controlPlaneAfterCollidingConfig =
        Fetch<::Game::Core::Config::ABConfigs::ControlPlaneAfterCollidingConfig>(sdk);
    shopConfig = Fetch<::Game::Core::Config::ABConfigs::ShopConfig>(sdk);
    universesUI = Fetch<::Game::Core::Config::ABConfigs::UniversesUI>(sdk);
    transitionsConfig = Fetch<::Game::Core::Config::ABConfigs::TransitionsConfig>(sdk);
    vIPConfig = Fetch<::Game::Core::Config::ABConfigs::VIPConfig>(sdk);
    getAllButtonConfig = Fetch<::Game::Core::Config::ABConfigs::GetAllButtonConfig>(sdk);
    luckydropConfig = Fetch<::Game::Core::Config::ABConfigs::Luckydrop>(sdk);
    incomeOfferPopup = Fetch<::Game::Core::Config::ABConfigs::IncomeOfferPopup>(sdk);
    mainMenuTopBarConfig = Fetch<::Game::Core::Config::ABConfigs::MainMenuTopBarConfig>(sdk);
    navigationBarConfig = Fetch<::Game::Core::Config::ABConfigs::NavigationBarConfig>(sdk);
    floatingButtonConfig = Fetch<::Game::Core::Config::ABConfigs::FloatingButtonConfig>(sdk);
    safeLimitsConfig = Fetch<::Game::Core::Config::ABConfigs::SafeLimitsConfig>(sdk);
    hangarConfig = Fetch<::Game::Core::Config::ABConfigs::HangarConfig>(sdk);
    oGOptimizationConfig = Fetch<::Game::Core::Config::ABConfigs::OGOptimizationConfig>(sdk);
    oGDecalShadowConfig = Fetch<::Game::Core::Config::ABConfigs::OGDecalShadowConfig>(sdk);
    universe3Config = Fetch<::Game::Core::Config::ABConfigs::Universe3Config>(sdk);
    tutorialConfig = Fetch<::Game::Core::Config::ABConfigs::TutorialConfig>(sdk);
    tutorialSlingshotConfig = Fetch<::Game::Core::Config::ABConfigs::TutorialSlingshotConfig>(sdk);
    tutorialUpgradeConfig = Fetch<::Game::Core::Config::ABConfigs::TutorialUpgradeConfig>(sdk);
    tutorialJoystickConfig = Fetch<::Game::Core::Config::ABConfigs::TutorialJoystickConfig>(sdk);
    tutorialFinishLineConfig = Fetch<::Game::Core::Config::ABConfigs::TutorialFinishLineConfig>(sdk);
    universesConfig = Fetch<::Game::Core::Config::ABConfigs::UniversesConfig>(sdk);
    // The one fetch that also records delivery, because a default record and a delivered one with
    // equal values could not be told apart afterwards.
    persistCoinsConfig =
        Fetch<::Game::Core::Config::ABConfigs::PersistCoinsConfig>(sdk, &persistCoinsConfigDelivered);
    engineMaxUpgradeConfig = Fetch<::Game::Core::Config::ABConfigs::EngineMaxUpgradeConfig>(sdk);
    accelerometerConfig = Fetch<::Game::Core::Config::ABConfigs::AccelerometerConfig>(sdk);
    skinShopConfig = Fetch<::Game::Core::Config::ABConfigs::SkinShopConfig>(sdk);
    piggyBankConfig = Fetch<::Game::Core::Config::ABConfigs::PiggyBankConfig>(sdk);
    afterCrashPanelConfig = Fetch<::Game::Core::Config::ABConfigs::AfterCrashPanelConfig>(sdk);
    dampenedPersistCoinsConfig = Fetch<::Game::Core::Config::ABConfigs::DampenedPersistCoinsConfig>(sdk);
    newCurrencyCatalogConfig = Fetch<::Game::Core::Config::ABConfigs::NewCurrencyCatalogConfig>(sdk);
    freeRVShopConfig = Fetch<::Game::Core::Config::ABConfigs::FreeRVShopConfig>(sdk);
    mathGatesConfig = Fetch<::Game::Core::Config::ABConfigs::MathGatesConfig>(sdk);
    // The type is written with its full path because the static field of the same name hides it
    // inside this class. The same holds for SmallWingsPlaneUpgradeConfig, CollectiblesConfig and
    // UpgradeCardSteps below.
    FxConfig = Fetch<::Game::Features::Fx::FxConfig>(sdk);
    SmallWingsPlaneUpgradeConfig = Fetch<::Game::Core::Config::ABConfigs::SmallWingsPlaneUpgradeConfig>(sdk);
    CollectiblesConfig = Fetch<::Game::Core::Config::ABConfigs::CollectiblesConfig>(sdk);
    seasonalEventConfig = Fetch<::Game::Core::Config::ABConfigs::SeasonalEventConfig>(sdk);
    levelSwitchConfig = Fetch<::Game::Core::Config::ABConfigs::LevelSwitchConfig>(sdk);
    inviteFriendsConfig = Fetch<::Game::Core::Config::ABConfigs::InviteFriendsConfig>(sdk);
    levelsDistanceConfig = Fetch<::Game::Core::Config::ABConfigs::LevelsDistanceConfig>(sdk);
    discordConfig = Fetch<::Game::Core::Config::ABConfigs::DiscordConfig>(sdk);
    dynamicDifficultyConfig = Fetch<::Game::Core::Config::ABConfigs::DynamicDifficultyConfig>(sdk);
    UpgradeCardSteps = Fetch<::Game::Core::Config::ABConfigs::UpgradeCardSteps>(sdk);
    loadingScreensConfig = Fetch<::Game::Core::Config::ABConfigs::LoadingScreensConfig>(sdk);
    x2SpeedTicketsConfig = Fetch<::Game::Core::Config::ABConfigs::X2SpeedTicketsConfig>(sdk);
    increaseTicketsCapacityConfig =
        Fetch<::Game::Core::Config::ABConfigs::IncreaseTicketsCapacityConfig>(sdk);
    goldenWingsConfig = Fetch<::Game::Core::Config::ABConfigs::GoldenWingsConfig>(sdk);
    upgradesUiImprovementsConfig = Fetch<::Game::Core::Config::ABConfigs::UpgradesUiImprovementsConfig>(sdk);

    // Runs after every record is in place, so the hook can read this run's values. Calling an
    // empty std::function throws std::bad_function_call, hence the test.
    if (subscribeAdRevenueAnalytics) subscribeAdRevenueAnalytics();

    int bootCount = GetBootCount();
    // Boot 1 writes nothing, boot 2 sets the flag, boot 3 writes nothing and boot 4 sets it again.
    // Odd boots do not clear it, so a 1 from boot 2 stays until other code changes it. The first
    // test keeps out 0, which is even too.
    if (bootCount > 1 && bootCount % 2 == 0)
        Engine::PlayerPrefs::SetInt(SHOULD_SHOW_OFFER_PLAYER_PREFS_KEY, 1);
}

int ABConfigsHandler::GetBootCount() {
    return Engine::PlayerPrefs::GetInt(BOOT_COUNT_PLAYER_PREFS_KEY, 0);
}

// Passes on the value gemConfig holds at the moment of the call, so it belongs after Setup;
// earlier, listeners would get the default of useGems.
void ABConfigsHandler::SetupActions() {
    onGemSettingEnabled.Invoke(gemConfig.useGems);
}

// Strips the common prefix, looks the rest up among the mapped suffixes and returns the id that
// productIdsConfig holds for it. An id without the prefix, or with a suffix that is not in the
// list, falls through to the last line.
std::string ABConfigsHandler::ProductIdToAbProductId(std::string_view productId) {
    using ABConfigs::ProductIdsConfig;
    if (productId.starts_with(ProductIdsConfig::Prefix)) {
        // A view into productId that copies no text; it is valid only as long as the caller's
        // text, which is enough for the comparison below.
        std::string_view suffix = productId.substr(ProductIdsConfig::Prefix.size());
        // Each entry pairs a suffix with a pointer to a member of ProductIdsConfig, and .* reads
        // that member from the current record. The whole suffix must be equal, so a longer one
        // that merely begins with a mapped suffix does not match.
        for (const auto& [mappedSuffix, field] : ProductIdsConfig::MappedSuffixes())
            if (suffix == mappedSuffix) return productIdsConfig.*field;
    }
    return std::string(productId);
}

// Touches only static state: the boot count and the offer flag live in the preferences and
// survive, so a test that depends on them has to set them itself.
void ABConfigsHandler::Reset() {
    speedometerConfig = {};
    joystickConfig = {};
    offlineEarningsConfig = {};
    planeTestConfig = {};
    characterFrictionConfig = {};
    characterMassAfterEjectionConfig = {};
    characterConfig = {};
    gemConfig = {};
    slingshotConfig = {};
    lowFPSOptimizationsConfig = {};
    levelDifficultyConfig = {};
    purchaserConfig = {};
    rocketConfig = {};
    coinIAPConfig = {};
    planeTicketsConfig = {};
    uIConfig = {};
    instantWingPanel = {};
    hintUpgrade = {};
    permanentDoubleCoinsConfig = {};
    productIdsConfig = {};
    controlPlaneAfterCollidingConfig = {};
    shopConfig = {};
    universesUI = {};
    transitionsConfig = {};
    vIPConfig = {};
    getAllButtonConfig = {};
    luckydropConfig = {};
    incomeOfferPopup = {};
    mainMenuTopBarConfig = {};
    navigationBarConfig = {};
    floatingButtonConfig = {};
    safeLimitsConfig = {};
    hangarConfig = {};
    oGOptimizationConfig = {};
    oGDecalShadowConfig = {};
    universe3Config = {};
    tutorialConfig = {};
    tutorialSlingshotConfig = {};
    tutorialUpgradeConfig = {};
    tutorialJoystickConfig = {};
    tutorialFinishLineConfig = {};
    universesConfig = {};
    persistCoinsConfig = {};
    // Goes back together with its record; a leftover true would make the default record above look
    // delivered.
    persistCoinsConfigDelivered = false;
    engineMaxUpgradeConfig = {};
    accelerometerConfig = {};
    skinShopConfig = {};
    piggyBankConfig = {};
    afterCrashPanelConfig = {};
    dampenedPersistCoinsConfig = {};
    newCurrencyCatalogConfig = {};
    freeRVShopConfig = {};
    mathGatesConfig = {};
    FxConfig = {};
    SmallWingsPlaneUpgradeConfig = {};
    CollectiblesConfig = {};
    seasonalEventConfig = {};
    levelSwitchConfig = {};
    inviteFriendsConfig = {};
    levelsDistanceConfig = {};
    discordConfig = {};
    dynamicDifficultyConfig = {};
    UpgradeCardSteps = {};
    loadingScreensConfig = {};
    x2SpeedTicketsConfig = {};
    increaseTicketsCapacityConfig = {};
    goldenWingsConfig = {};
    upgradesUiImprovementsConfig = {};
    // The event is static and outlives its listeners' owners unless they unsubscribe, so dropping
    // the listeners keeps a later SetupActions from calling into an earlier test.
    onGemSettingEnabled.Clear();
    // Leaves the function empty, which makes the next Setup skip the hook until start-up code
    // assigns it again.
    subscribeAdRevenueAnalytics = nullptr;
}

}  // namespace Game::Core::Config
