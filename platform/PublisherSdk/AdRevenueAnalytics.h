#pragma once
// The SDK's ad-revenue analytics: once subscribed, every ad impression of the local ads becomes an
// "ad_revenue" analytics record with its kind, placement and the stand-in's fixed revenue. The game
// subscribes it once at start-up; a second subscription changes nothing.

#include <string>

#include "engine/Core/Subscription.h"
#include "platform/PublisherSdk/IAnalyticsService.h"
#include "platform/PublisherSdk/LocalAdsService.h"

namespace Platform::PublisherSdk {

class AdRevenueAnalytics {
public:
    /// Revenue in US dollars the stand-in reports per impression.
    static constexpr double RewardedVideoRevenue = 0.012;
    static constexpr double InterstitialRevenue = 0.006;

    void Subscribe(LocalAdsService& ads, IAnalyticsService& analytics);
    bool IsSubscribed() const { return _impressions.active(); }
    void Unsubscribe() { _impressions.Reset(); }

private:
    Engine::Subscription _impressions;
};

}  // namespace Platform::PublisherSdk
