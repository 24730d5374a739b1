#pragma once
// Builds the bottom banner's canvas: a strip standing in for the SDK's banner picture (the local
// SDK has none of its own) and, above it, the small remove-ads button with its spinner. The
// controller on its root shows and hides the whole canvas.

namespace Game::Features::BannerAds {
class BannerNoAdsController;
}

namespace Game::Content::Store {

class BannerNoAdsBuilder {
public:
    /// Above the level screens, below the windows and the ad cover.
    static constexpr int SortingOrder = 800;

    static Features::BannerAds::BannerNoAdsController* Build();
};

}  // namespace Game::Content::Store
