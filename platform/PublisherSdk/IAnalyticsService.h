#pragma once
// The publisher SDK's analytics as the game sees it. Properties are a JSON object (text keys, any
// values); the SDK decides how records travel.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::PublisherSdk {

/// One change of a currency or item balance.
struct ItemTransaction {
    std::string itemName;
    std::string itemCategory;
    /// Amount as decimal text, so arbitrary-precision amounts pass unchanged.
    std::string amount;
    std::string balance;
    /// "Source" for a gain, "Sink" for a spend.
    std::string direction;
    std::string placement;
    std::string unit;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void TrackFunnelStep(std::string_view funnelName, int step, std::string_view stepName = {}) = 0;
    virtual void TrackGameStarted(int levelNumber,
                                  const nlohmann::json& properties = nlohmann::json::object(),
                                  std::string_view levelDefinitionId = {}) = 0;
    virtual void TrackGameFinished(int levelNumber, bool success,
                                   const nlohmann::json& properties = nlohmann::json::object(),
                                   std::string_view levelDefinitionId = {}, int score = 0) = 0;
    /// eventType is "custom" for the game's own events; context adds the player's situation.
    virtual void TrackCustomEvent(std::string_view eventName, const nlohmann::json& properties,
                                  std::string_view eventType = "custom",
                                  const nlohmann::json& context = nlohmann::json()) = 0;
    /// A custom event sent only to the named providers (no properties, no context).
    virtual void TrackCustomEventForProviders(std::string_view eventName,
                                              const std::vector<std::string>& providers) = 0;
    virtual void TrackItemTransaction(const ItemTransaction& transaction) = 0;
    /// A rewarded-video button became visible for the placement.
    virtual void NotifyRewardedVideoButtonShown(std::string_view placement) = 0;
    virtual void StartScenePerformanceTracking(std::string_view sceneName) = 0;
    virtual void StopScenePerformanceTracking() = 0;
    /// Games finished so far in this installation of the SDK's records.
    virtual int GamesPlayedCount() const = 0;
};

}  // namespace Platform::PublisherSdk
