/*
 * Sets up the canvas that carries the remove-ads button and has the banner's own canvas built
 * alongside it. Build adds the controller to the canvas root first, then creates the strip, the
 * button and the spinner below it. Each of the three is stored in a field of the controller, which
 * is returned to the caller.
 */
#include "Game/Content/Store/BannerNoAdsBuilder.h"

#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Features/BannerAds/BannerNoAdsController.h"
#include "Game/UI/Canvases/BannerAdCanvas.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Store {

using Engine::Color;
using W = Screens::ScreenWidgets;

Features::BannerAds::BannerNoAdsController* BannerNoAdsBuilder::Build() {
    Engine::GameObject* root = W::Canvas("BannerNoAdsCanvas", SortingOrder);
    auto* controller = root->AddComponent<Features::BannerAds::BannerNoAdsController>();

    // The SDK's banner itself is drawn by its own canvas whenever the SDK shows it.
    UI::Canvases::BannerAdCanvas::Build();

    auto strip = W::At({1.0f, 0.0f}, {-150, 0}, {280, 110});
    // With the pivot at the bottom middle, the offset of -150 places the strip's centre: at 280
    // wide it reaches from 290 to 10 units left of the right edge.
    strip.pivot = {0.5f, 0.0f};
    Engine::UI::RectTransform* parent = W::Rect("NoAdsStrip", root->transform(), strip);
    controller->parentRect = parent;
    controller->purchaseButton =
        W::Button("RemoveAdsButton", parent,
                  W::At({0.5f, 0.5f}, {0, 0}, {260, 96}, Color(1.0f, 0.45f, 0.35f, 1), 40, "UI/RoundedRect"),
                  W::L("Banner.RemoveAds"), W::At({0.5f, 0.5f}, {0, 0}, {240, 90}, Color::white(), 38));
    Engine::UI::Image* spinner =
        W::Panel("RemoveAdsSpinner", parent,
                 W::At({0.0f, 0.5f}, {-40, 0}, {64, 64}, Color(1, 1, 1, 0.9f), 48, "UI/Ring"));
    controller->loadingRect = spinner->rectTransform();
    return controller;
}

}  // namespace Game::Content::Store
