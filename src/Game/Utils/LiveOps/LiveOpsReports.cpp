/*
 * Passes live-operations currency changes, funnel steps and video requests on to the publisher
 * SDK's singleton, fetched anew on each call, so nothing is kept here between calls.
 */
#include "Game/Utils/LiveOps/LiveOpsReports.h"

#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Utils::LiveOps {

using Platform::PublisherSdk::PublisherSdk;

void LiveOpsReports::ReportTransaction(std::string_view itemName, const Engine::BigInteger& amount,
                                       std::string_view placement) {
    Platform::PublisherSdk::ItemTransaction transaction;
    transaction.itemName = std::string(itemName);
    transaction.itemCategory = "Currency";
    transaction.amount = amount.ToString();
    // The sign alone picks the direction: -50 is a Sink, 50 a Source, and 0 also counts as a
    // Source.
    transaction.direction = amount < 0 ? "Sink" : "Source";
    transaction.placement = std::string(placement);
    PublisherSdk::Get().Analytics().TrackItemTransaction(transaction);
}

void LiveOpsReports::ReportFunnelStep(std::string_view funnel, std::string_view stepName) {
    PublisherSdk::Get().Analytics().TrackFunnelStep(funnel, 0, stepName);
}

void LiveOpsReports::ShowRewardedVideo(std::string_view placement, std::function<void()> onRewarded) {
    auto& ads = PublisherSdk::Get().Ads();
    // With no video ready, onRewarded is dropped without being run; the log line is the only
    // trace.
    if (!ads.IsRewardedVideoAvailable()) {
        Halvorn::Utility::LogWrapper::GameLog::Log(
            "LiveOps", "No rewarded video available for " + std::string(placement));
        return;
    }
    ads.ShowRewardedVideo(placement, [onRewarded = std::move(onRewarded)](bool watchedToEnd) {
        // Calling an empty std::function would throw, hence the second test.
        if (watchedToEnd && onRewarded) onRewarded();
    });
}

}  // namespace Game::Utils::LiveOps
