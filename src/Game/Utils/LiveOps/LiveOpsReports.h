#pragma once
// The live-operations features' analytics reports and rewarded videos, through the publisher SDK.
// Amounts gained are positive, spent negative.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Numerics/BigInteger.h"

namespace Game::Utils::LiveOps {

class LiveOpsReports {
public:
    /// itemName "Coin", "Gem" or "Skipit"; placement as the analytics vocabulary names it.
    static void ReportTransaction(std::string_view itemName, const Engine::BigInteger& amount,
                                  std::string_view placement);
    static void ReportFunnelStep(std::string_view funnel, std::string_view stepName);
    /// Plays a rewarded video; onRewarded runs only when it was watched to the end.
    static void ShowRewardedVideo(std::string_view placement, std::function<void()> onRewarded);
};

}  // namespace Game::Utils::LiveOps
