/*
 * Turns ad impressions into analytics events through a subscription held by the object; while it
 * is active, another Subscribe returns early.
 */
#include "platform/PublisherSdk/AdRevenueAnalytics.h"

#include "engine/Core/Debug.h"

namespace Platform::PublisherSdk {

void AdRevenueAnalytics::Subscribe(LocalAdsService& ads, IAnalyticsService& analytics) {
    if (IsSubscribed()) return;
    // The lambda holds analytics by reference, so the service must outlive the subscription. It
    // does not capture this, as the revenue figures are static constants.
    _impressions = ads.OnAdShown.Subscribe([&analytics](AdKind kind, const std::string& placement) {
        const bool rewarded = kind == AdKind::RewardedVideo;
        analytics.TrackCustomEvent("ad_revenue",
                                   {{"ad_type", rewarded ? "rewarded_video" : "interstitial"},
                                    {"placement", placement},
                                    {"revenue", rewarded ? RewardedVideoRevenue : InterstitialRevenue},
                                    {"currency", "USD"}},
                                   "ad_revenue");
    });
    Engine::Debug::Log("[PublisherSdk] ad-revenue analytics subscribed to ad impressions");
}

}  // namespace Platform::PublisherSdk
