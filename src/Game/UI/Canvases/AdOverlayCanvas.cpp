/*
 * Builds an overlay canvas and shows or hides its cover on the local ads service's shown and
 * closed events. OnAdShown fixes an end time on the real-time clock, and Update rewrites the
 * seconds left until OnAdClosed hides the cover; the countdown reaching zero does not hide it. If
 * the SDK's ads service is not the local one, nothing is subscribed and the cover stays hidden.
 */
#include "Game/UI/Canvases/AdOverlayCanvas.h"

#include <cmath>

#include "Game/Content/Screens/ScreenWidgets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "platform/PublisherSdk/LocalAdsService.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::UI::Canvases {

using Content::Screens::ScreenWidgets;
using Platform::PublisherSdk::AdKind;

AdOverlayCanvas* AdOverlayCanvas::Build() {
    using W = ScreenWidgets;
    Engine::GameObject* root = W::Canvas("AdOverlayCanvas", SortingOrder);
    Engine::Object::DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<AdOverlayCanvas>();
    Engine::UI::RectTransform* cover = W::Stretch("AdCover", root->transform());
    cover->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(
        Engine::Color(0.05f, 0.05f, 0.08f, 0.96f));
    W::Panel("AdPicture", cover,
             W::At({0.5f, 0.5f}, {0, 160}, {420, 300}, Engine::Color::white(), 48, "Game/Video"));
    overlay->title =
        W::Label("AdTitle", cover, W::At({0.5f, 0.5f}, {0, -80}, {900, 100}, Engine::Color::white(), 64),
                 W::L("Ads.Advertisement"));
    overlay->countdown =
        W::Label("AdCountdown", cover,
                 W::At({0.5f, 0.5f}, {0, -200}, {900, 80}, Engine::Color(0.8f, 0.85f, 1, 1), 48), "");
    overlay->cover = cover->gameObject();
    // Only the cover is switched off: the component sits on the root and must stay enabled to hear
    // the ad events.
    cover->gameObject()->SetActive(false);
    return overlay;
}

void AdOverlayCanvas::OnEnable() {
    // The cast gives null for any other ads implementation, and OnDisable reads the same null as
    // nothing to unsubscribe.
    _ads = dynamic_cast<Platform::PublisherSdk::LocalAdsService*>(
        &Platform::PublisherSdk::PublisherSdk::Get().Ads());
    if (_ads == nullptr) return;
    _ads->OnAdShown.Subscribe(this, &AdOverlayCanvas::OnAdShown);
    _ads->OnAdClosed.Subscribe(this, &AdOverlayCanvas::OnAdClosed);
}

void AdOverlayCanvas::OnDisable() {
    if (_ads == nullptr) return;
    _ads->OnAdShown.Unsubscribe(this, &AdOverlayCanvas::OnAdShown);
    _ads->OnAdClosed.Unsubscribe(this, &AdOverlayCanvas::OnAdClosed);
    _ads = nullptr;
}

bool AdOverlayCanvas::IsShowing() const {
    const Engine::GameObject* go = cover.get();
    return go != nullptr && go->activeSelf();
}

void AdOverlayCanvas::OnAdShown(AdKind kind, const std::string& placement) {
    if (Engine::GameObject* go = cover.get()) go->SetActive(true);
    // A placement "Shop" is appended as two spaces and "(Shop)", an empty one adds nothing. Each
    // kind other than a rewarded video gets the general title.
    if (Engine::UI::Text* text = title.get())
        text->SetText(
            ScreenWidgets::L(kind == AdKind::RewardedVideo ? "Ads.RewardedVideo" : "Ads.Advertisement") +
            (placement.empty() ? "" : "  (" + placement + ")"));
    // Read again for each ad, so a changed duration takes effect with the next one.
    if (_ads != nullptr) adSeconds = _ads->adDuration();
    _endsAt = Engine::Time::realtimeSinceStartup() + adSeconds;
}

void AdOverlayCanvas::OnAdClosed(AdKind, bool) {
    if (Engine::GameObject* go = cover.get()) go->SetActive(false);
}

void AdOverlayCanvas::Update() {
    if (!IsShowing()) return;
    // Held at zero and rounded up below: 1.2 seconds left shows 2, and 0 appears only once the
    // time has run out.
    const float left = std::max(0.0f, _endsAt - Engine::Time::realtimeSinceStartup());
    if (Engine::UI::Text* text = countdown.get())
        text->SetText(ScreenWidgets::L("Ads.SecondsLeft") + " " +
                      std::to_string(static_cast<int>(std::ceil(left))));
}

void AdOverlayCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(cover);
    map.Remap(title);
    map.Remap(countdown);
    // The copy starts without a service and gets one in its own OnEnable, where it also
    // subscribes.
    _ads = nullptr;
}

}  // namespace Game::UI::Canvases
