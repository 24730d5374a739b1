/*
 * Builds the loading artworks under the transition's overlay, on one stretched root whose canvas
 * group starts invisible and lets touches through. The root carries a fade, which gets that group
 * and the transition's hole, and an A/B handler, which gets one entry per artwork. The sprites are
 * registered first because the panels look them up while they are being built.
 */
#include "Game/Content/Screens/LoadingScreensBuilder.h"

#include <string>

#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Managers/Transitions/Transition.h"
#include "Game/UI/Navigation/LayoutVariants.h"
#include "Game/UI/Others/LoadingScreenFade.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

using Engine::Color;
using W = ScreenWidgets;

namespace {

struct Artwork {
    const char* name;
    Color background;
    const char* picture;
    const char* tipKey;
};

// The artwork's name also prefixes its children, so the layout can place
// "LoadingScreenNightPicture", "LoadingScreenNightTitle" and "LoadingScreenNightTip" one by one.
// The background comes from Stretch, which does not consult the layout, so it covers the whole
// root whatever the layout says.
Engine::GameObject* BuildArtwork(const Artwork& art, Engine::Transform* parent) {
    Engine::UI::RectTransform* root = W::Stretch(art.name, parent);
    auto* fill = root->gameObject()->AddComponent<Engine::UI::Image>();
    fill->SetColor(art.background);
    const std::string name = art.name;
    Engine::UI::Image* picture =
        W::Panel(name + "Picture", root,
                 W::At({0.5f, 0.5f}, {0, 160}, {420, 420}, Color::white(), 48.0f, art.picture));
    picture->raycastTarget = false;
    Engine::UI::Text* title = W::Label(
        name + "Title", root, W::At({0.5f, 0.5f}, {0, -130}, {900, 120}, Color(1, 0.85f, 0.3f, 1), 90.0f),
        W::L("Loading") + "...");
    title->SetBold(true);
    W::Label(name + "Tip", root, W::At({0.5f, 0.0f}, {0, 260}, {900, 160}, Color(0.85f, 0.9f, 1, 1), 46.0f),
             W::L(art.tipKey));
    return root->gameObject();
}

}  // namespace

void LoadingScreensBuilder::Build(Managers::Transitions::Transition& transition) {
    GameSprites::Register();
    Engine::Transform* overlay = transition.transform();
    Engine::UI::RectTransform* root = W::Stretch("LoadingScreens", overlay);
    auto* group = root->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* fade = root->gameObject()->AddComponent<UI::Others::LoadingScreenFade>();
    fade->canvasGroup = group;
    // Without a mask image the fade's hole is left unset.
    if (auto* hole = transition.invertedMaskImage.get()) fade->hole = hole->transform();
    // The order matters: a position in this list becomes the index in handler->loadingScreens, so
    // swapping the rows would swap what each A/B value shows.
    const Artwork artworks[] = {
        {"LoadingScreenNight", Color(0.07f, 0.1f, 0.22f, 1), "Game/Plane", "Loading.Tip.Engine"},
        {"LoadingScreenMeadow", Color(0.08f, 0.28f, 0.16f, 1), "Game/CoinPile_4", "Loading.Tip.Gates"}};
    auto* handler = root->gameObject()->AddComponent<LoadingScreensABHandler>();
    for (const Artwork& art : artworks) handler->loadingScreens.push_back({{BuildArtwork(art, root)}});
}

}  // namespace Game::Content::Screens
