#pragma once
// BannerAdCanvas: draws the local publisher SDK's banner ad, which has no picture of its own. While
// the SDK shows its banner, a strip of the banner's height across the bottom of the screen shows
// an advertisement: the advertiser's icon, the app's name, a line of copy, a star rating, an "Ad"
// tag and a call-to-action button. The creatives come from content/Ads/BannerAds.json and take
// turns, the next one every rotateSeconds (real time) and at each new showing. It lives for the
// whole run.

#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI
namespace Platform::PublisherSdk {
class LocalAdsService;
}

namespace Game::UI::Canvases {

class BannerAdCanvas : public Engine::Clonable<BannerAdCanvas, Engine::Behaviour> {
public:
    /// Under the remove-ads button that sits on top of the banner.
    static constexpr int SortingOrder = 790;
    /// The SDK's banner height in canvas units.
    static constexpr float Height = 145.0f;
    static constexpr const char* CreativesResource = "Ads/BannerAds";

    struct Creative {
        std::string advertiser;
        std::string title;
        std::string subtitle;
        std::string cta = "INSTALL";
        std::string icon = "Game/Plane";
        std::string background = "#1F6FB2";
        std::string accent = "#FFC83D";
        float rating = 4.5f;

        static void Fields(auto& self, auto& v) {
            v("advertiser", self.advertiser);
            v("title", self.title);
            v("subtitle", self.subtitle);
            v("cta", self.cta);
            v("icon", self.icon);
            v("background", self.background);
            v("accent", self.accent);
            v("rating", self.rating);
        }
    };
    struct Creatives {
        float rotateSeconds = 30.0f;
        std::vector<Creative> creatives;

        static void Fields(auto& self, auto& v) {
            v("rotateSeconds", self.rotateSeconds);
            v("creatives", self.creatives);
        }
    };

    Engine::Ref<Engine::GameObject> strip;
    Engine::Ref<Engine::UI::Image> background;
    Engine::Ref<Engine::UI::Image> iconFrame;
    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<Engine::UI::Text> subtitle;
    std::vector<Engine::Ref<Engine::UI::Image>> stars;
    Engine::Ref<Engine::UI::Text> ratingText;
    Engine::Ref<Engine::UI::Image> ctaButton;
    Engine::Ref<Engine::UI::Text> ctaText;
    Creatives creatives;

    /// The strip on its own persistent canvas, listening to the SDK's banner.
    static BannerAdCanvas* Build();
    /// The creatives of the content file; a missing or broken file (logged) gives one built-in ad.
    static Creatives LoadCreatives();
    /// Stars lit for a rating: rounded to the nearest whole star, 0 to 5.
    static int LitStars(float rating);

    bool IsShowing() const;
    /// The creative on show (or to be shown next).
    const Creative& Current() const;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnBannerVisibilityChanged(bool visible);
    void ShowCreative(size_t index);
    void OnTapped();

    Platform::PublisherSdk::LocalAdsService* _ads = nullptr;
    size_t _index = 0;
    bool _shownOnce = false;
    float _nextRotation = 0.0f;
};

}  // namespace Game::UI::Canvases
