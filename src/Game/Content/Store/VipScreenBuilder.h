#pragma once
// Builds the level scene's VIP screen: the controller with its offer (the three subscriptions) for
// players who are not VIP, the daily-reward menu for VIP players, and the floating VIP button of
// the home screen that opens it.

#include <string>

namespace Game::Content::Levels {
class LevelSceneReferences;
}
namespace Game::Shop {
class VIPController;
}

namespace Game::Content::Store {

class VipScreenBuilder {
public:
    /// Above the shops, below the windows.
    static constexpr int SortingOrder = 440;
    /// The floating button sits with the home screen's buttons.
    static constexpr int FloatingSortingOrder = 120;

    /// Holds the privacy-policy link of the offer.
    static constexpr const char* ContentPath = "Store/Vip";

    static Shop::VIPController* Build(Levels::LevelSceneReferences& refs);
    /// The offer's privacy-policy link from the content file; empty (logged) when missing.
    static std::string PrivacyPolicyUrl();
};

}  // namespace Game::Content::Store
