#pragma once
// Builds the bottom banner's canvases: the drawn advertisement standing in for the SDK's banner
// picture (the local SDK has none of its own; it shows while the SDK shows its banner) and, above
// it, the small remove-ads button with its spinner, whose controller asks the SDK for the banner.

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
