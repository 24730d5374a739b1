#include "Game/Content/Store/BannerNoAdsBuilder.h"

#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Features/BannerAds/BannerNoAdsController.h"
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

    auto banner = W::At({0.5f, 0.0f}, {0, 72.5f}, {1080, 145}, Color(0.92f, 0.92f, 0.95f, 1.0f));
    banner.anchorMin = {0, 0};
    banner.anchorMax = {1, 0};
    Engine::UI::Image* ad = W::Panel("BannerAd", root->transform(), banner);
    W::Label("BannerAdText", ad->transform(),
             W::At({0.5f, 0.5f}, {0, 0}, {900, 100}, Color(0.35f, 0.35f, 0.4f, 1), 44),
             W::L("Ads.Advertisement"));

    auto strip = W::At({1.0f, 0.0f}, {-150, 0}, {280, 110});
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
