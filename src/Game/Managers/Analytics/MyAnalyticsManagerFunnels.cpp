// MyAnalyticsManager: funnel steps, custom events and the records of a flight's start and end.

#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Utils/Others/AnalyticsUtils.h"
#include "Game/qmr/EventTokens.h"
#include "engine/Core/Debug.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Managers::Analytics {

namespace {

using Upgrades::UpgradeType;
using Utils::Others::AnalyticsUtils;

Platform::PublisherSdk::IAnalyticsService& Sdk() {
    return Platform::PublisherSdk::PublisherSdk::Get().Analytics();
}

const char* TypeName(UpgradeType type) {
    return Upgrades::UpgradeTypeName(type);
}

// The text is "0" both when there is no upgrades manager and when the manager has no price for the
// type, so a "0" in the record does not prove that the upgrade was free.
std::string PriceText(Upgrades::IUpgradesManager* upgrades, UpgradeType type) {
    if (upgrades == nullptr) return "0";
    auto price = upgrades->GetCurrentLevelUpgradePrice(type);
    return price ? price->ToString() : std::string("0");
}

}  // namespace

// The text is what the SDK receives as the funnel's name. A funnel added to the enum without a
// case here would be reported as "event_funnel".
std::string MyAnalyticsManager::FunnelText(FunnelName funnel) {
    switch (funnel) {
        case FunnelName::upgrade_funnel:
            return "upgrade_funnel";
        case FunnelName::meta_funnel:
            return "meta_funnel";
        default:
            return "event_funnel";
    }
}

void MyAnalyticsManager::TrackFunnel(FunnelName funnel, const std::string& step) const {
    Sdk().TrackFunnelStep(FunnelText(funnel), 0, step);
}

// The stored counter starts at zero and the reported id at one, so a counter of 2 gives "3".
// Without persistent data the id is "1".
std::string MyAnalyticsManager::GetLevelId() const {
    int counter = persistentDataManager != nullptr ? persistentDataManager->CurrentLevelCounter() : 0;
    return std::to_string(counter + 1);
}

// Passes for counters 0, 1 and 2. It also passes when persistent data is absent, because
// GetLevelId then gives "1".
bool MyAnalyticsManager::FunnelLevelCheck() const {
    std::string id = GetLevelId();
    return id == "1" || id == "2" || id == "3";
}

// The rocket's level comes from the saved data and the other cards' from the tier for the scene.
// Both are counted from zero and reported from one; a missing manager gives level 1.
int MyAnalyticsManager::CardLevel(UpgradeType type) const {
    if (type == UpgradeType::Rocket)
        return persistentDataManager != nullptr ? persistentDataManager->RocketLevel() + 1 : 1;
    return upgradesManager != nullptr ? upgradesManager->GetUpgradeTierForScene(type) + 1 : 1;
}

// A saved rocket level of 7 is card level 8 and passes; 8 is card level 9 and does not.
// OnUpgradeLevelChanged repeats this limit and the one of 5 below as its own numbers, so they have
// to be changed together.
bool MyAnalyticsManager::FunnelRocketCheck() const {
    return CardLevel(UpgradeType::Rocket) <= 8;
}

bool MyAnalyticsManager::FunnelCardCheck(UpgradeType type) const {
    return CardLevel(type) <= 5;
}

void MyAnalyticsManager::SendCustomEvent(const std::string& name, nlohmann::json properties,
                                         bool addContextProperties) {
    // Callers with nothing to add pass nullptr, which arrives as a JSON null. Replacing it gives
    // the SDK an object even when no context is added, and string keys could not be set on an
    // array or a plain value.
    if (!properties.is_object()) properties = nlohmann::json::object();
    if (addContextProperties) {
        properties["level"] = GetLevelId();
        AnalyticsUtils::PopulateContextParameters(properties);
    }
    Sdk().TrackCustomEvent(name, properties, "custom");
}

// The three balances are left out when persistent data is absent, while the three costs are sent
// in either case, as "0" if unknown. Balances and costs travel as text.
void MyAnalyticsManager::LogNotEnoughCoins() {
    nlohmann::json properties = nlohmann::json::object();
    if (persistentDataManager != nullptr) {
        properties["coin_balance"] = persistentDataManager->GetCoinsAmount().ToString();
        properties["gem_balance"] = persistentDataManager->GemAmount().ToString();
        properties["ticket_balance"] = persistentDataManager->PlaneTicketsAmount().ToString();
    }
    properties["slingshot_current_cost"] = PriceText(upgradesManager, UpgradeType::Slingshot);
    properties["engine_current_cost"] = PriceText(upgradesManager, UpgradeType::Engine);
    properties["income_current_cost"] = PriceText(upgradesManager, UpgradeType::Income);
    SendCustomEvent("not_enough_coins", std::move(properties), true);
}

void MyAnalyticsManager::OnGetGemRV() {
    TrackFunnel(FunnelName::meta_funnel, "watch_free_gem_rv");
}

void MyAnalyticsManager::OnEventStarted(const std::string& eventKey) {
    TrackFunnel(FunnelName::event_funnel, eventKey + "_start");
}

// The ending differs in form from the start step: a key "abc" gives "abc_start" but
// "abc_event_completed". Reports that match on step names depend on these exact texts.
void MyAnalyticsManager::OnEventCompleted(const std::string& eventKey) {
    TrackFunnel(FunnelName::event_funnel, eventKey + "_event_completed");
}

// The total is part of the step's name, so each total is a step of its own: key "abc" with 3 gives
// "abc_collectable_picked_3".
void MyAnalyticsManager::OnEventPickCollectable(const std::string& eventKey, int total) {
    std::string step = eventKey + "_collectable_picked_" + std::to_string(total);
    Engine::Debug::LogWarning(step);
    TrackFunnel(FunnelName::event_funnel, step);
}

void MyAnalyticsManager::OnLevelStarted() {
    std::string levelId = GetLevelId();
    Engine::Debug::Log("--- level started " + levelId);
    nlohmann::json properties = nlohmann::json::object();
    AnalyticsUtils::PopulateLevelParameters(properties);
    AnalyticsUtils::PopulateContextParameters(properties);
    std::string definition = scenesManager != nullptr ? scenesManager->GetActiveLevelID() : std::string();
    // The conversion cannot fail, as GetLevelId builds its text from an int. Without a scenes
    // manager the definition is sent empty.
    Sdk().TrackGameStarted(std::stoi(levelId), properties, definition);
    // The start record goes out for every level, the funnel step for the first three.
    if (FunnelLevelCheck()) TrackFunnel(FunnelName::upgrade_funnel, "flight_" + levelId);
}

void MyAnalyticsManager::OnCollectCoinsPressed(Signals::CollectCoinsPressType pressType) {
    if (!FunnelLevelCheck()) return;
    // Any press type other than Double is counted as "_next". On level 2 the steps are
    // "flight_2_double" and "flight_2_next".
    std::string suffix = pressType == Signals::CollectCoinsPressType::Double ? "_double" : "_next";
    TrackFunnel(FunnelName::upgrade_funnel, "flight_" + GetLevelId() + suffix);
}

// The card level is read from the stored state, so the call has to come after the new level is
// saved or the step will carry the old one.
void MyAnalyticsManager::OnUpgradeLevelChanged(UpgradeType type) {
    int cardLevel = CardLevel(type);
    // Early rocket levels go to the meta funnel on any flight. A rocket at level 9 or above falls
    // through, but fails the limit of 5 below and sends nothing.
    if (type == UpgradeType::Rocket && cardLevel <= 8) {
        TrackFunnel(FunnelName::meta_funnel, "upgrade_rocket_" + std::to_string(cardLevel));
        return;
    }
    // Both limits must hold: the card at level 5 or lower and the flight among the first three. An
    // engine of tier 1 on flight 3 gives "flight_3_upgrade_", the type's name and "_2".
    if (cardLevel <= 5 && FunnelLevelCheck())
        TrackFunnel(FunnelName::upgrade_funnel, "flight_" + GetLevelId() + "_upgrade_" +
                                                    std::string(TypeName(type)) + "_" +
                                                    std::to_string(cardLevel));
}

void MyAnalyticsManager::OnOpenedShop() {
    TrackFunnel(FunnelName::meta_funnel, "enter_game_shop");
}

void MyAnalyticsManager::OnClosedShop() {
    TrackFunnel(FunnelName::meta_funnel, "exit_game_shop");
}

void MyAnalyticsManager::OnUseRocketPressed() {
    TrackFunnel(FunnelName::meta_funnel, "use_rocket");
}

void MyAnalyticsManager::OnUseGoldenWingsPressed() {
    SendCustomEvent("use_golden_wings", nullptr, true);
}

void MyAnalyticsManager::OnOpenUniversePressed() {
    TrackFunnel(FunnelName::meta_funnel, "universe_button");
}

void MyAnalyticsManager::OnCloseUniversePressed() {
    TrackFunnel(FunnelName::meta_funnel, "universe_back_button");
}

// The one place where wins and losses are recorded, so both carry the same properties. The level
// number is taken from the counter at the time of the call, so the record names the finished level
// only while the counter has not moved on.
void MyAnalyticsManager::LogGameFinish(bool isWin, int distance, float distanceNormalized, bool isNewRecord) {
    nlohmann::json properties = nlohmann::json::object();
    properties["distance"] = distance;
    // The normalized distance is a fraction: 0.5 is turned into 50 before the rounding helper sees
    // it.
    properties["distance_percentage"] =
        AnalyticsUtils::FixedTwo(static_cast<double>(distanceNormalized) * 100.0);
    properties["is_new_record"] = isNewRecord;
    AnalyticsUtils::PopulateLevelParameters(properties);
    AnalyticsUtils::PopulateContextParameters(properties);
    std::string definition = scenesManager != nullptr ? scenesManager->GetActiveLevelID() : std::string();
    Sdk().TrackGameFinished(std::stoi(GetLevelId()), isWin, properties, definition, distance);
}

void MyAnalyticsManager::OnLevelFailed(const Engine::BigInteger& distance, float distanceNormalized,
                                       bool isNewRecord) {
    Engine::Debug::Log("--- level failed");
    // The SDK call takes an int, so the distance has to fit one; a larger value would be cut by
    // the two conversions.
    LogGameFinish(false, static_cast<int>(distance.ToInt64()), distanceNormalized, isNewRecord);
}

void MyAnalyticsManager::OnLevelCompleted(int distance) {
    // Event levels send neither the finish record nor "map_complete". VIP levels send both and are
    // stopped later, in SendLevelAchieved.
    if (scenesManager != nullptr && scenesManager->ActiveSceneIsEventLevel()) return;
    float progress = 0.0f;
    if (persistentDataManager != nullptr && scenesManager != nullptr)
        progress = persistentDataManager->GetLevelCurrentProgress(scenesManager->GetActiveScenePath());
    // A completed level is always reported as a new record.
    LogGameFinish(true, distance, progress, true);
    SendCustomEvent("map_complete", nullptr, true);
    SendLevelAchieved();
}

// Reports a milestone on the normal level path, so event levels, VIP levels and replays from the
// hangar are left out. The number is the counter plus one, as in GetLevelId: a counter of 9 gives
// "level_achieved_10", provided 10 is among the tracked levels.
void MyAnalyticsManager::SendLevelAchieved() {
    if (scenesManager != nullptr &&
        (scenesManager->ActiveSceneIsEventLevel() || scenesManager->ActiveSceneIsVIPLevel()))
        return;
    if (persistentDataManager == nullptr || persistentDataManager->ReplayingLevelFromHangar()) return;
    int n = persistentDataManager->CurrentLevelCounter() + 1;
    if (!OfferwallTrackedLevels.contains(n)) return;
    std::string name = "level_achieved_" + std::to_string(n);
    std::string token =
        attributionEventTokens ? attributionEventTokens->GetTokenForEvent(name) : std::string();
    // The attribution providers are sent the token in place of the name, so without a token they
    // get nothing. The product providers get the readable name either way.
    if (!token.empty()) Sdk().TrackCustomEventForProviders(token, AttributionAnalyticsProviders);
    Sdk().TrackCustomEventForProviders(name, ProductAnalyticsProviders);
}

}  // namespace Game::Managers::Analytics
