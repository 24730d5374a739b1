#pragma once
// AdOverlayCanvas: draws the local publisher SDK's ads, which have no picture of their own: while
// an ad runs, a full-screen cover with its kind, its placement and the seconds left (real time)
// stands over everything. It lives for the whole run.

#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"

namespace Platform::PublisherSdk {
class LocalAdsService;
enum class AdKind;
}  // namespace Platform::PublisherSdk

namespace Game::UI::Canvases {

class AdOverlayCanvas : public Engine::Clonable<AdOverlayCanvas, Engine::Behaviour> {
public:
    static constexpr int SortingOrder = 30000;

    Engine::Ref<Engine::GameObject> cover;
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<Engine::UI::Text> countdown;
    /// Seconds an ad lasts, for the countdown.
    float adSeconds = 2.0f;

    /// The overlay object on its own persistent canvas, listening to ads.
    static AdOverlayCanvas* Build();
    bool IsShowing() const;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnAdShown(Platform::PublisherSdk::AdKind kind, const std::string& placement);
    void OnAdClosed(Platform::PublisherSdk::AdKind kind, bool watched);

    Platform::PublisherSdk::LocalAdsService* _ads = nullptr;
    float _endsAt = 0.0f;
};

}  // namespace Game::UI::Canvases
