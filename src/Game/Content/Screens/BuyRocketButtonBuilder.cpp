/*
 * Builds the rocket buy button as a small hierarchy, wires its components and hands it back
 * hidden. Build places two anchor points at the right edge and hangs a pivot from one of them.
 * DefaultView and ImprovedView then each build a complete face under that pivot and fill in the
 * pointers of a view component. Both faces belong to one BuyRocketButton, which chooses between
 * them in View(), so both must be assigned before that call. A position setter on the canvas
 * receives the pivot and both points, so the faces need no knowledge of where they sit.
 */
#include "Game/Content/Screens/BuyRocketButtonBuilder.h"

#include <string>

#include "Game/Content/Screens/BoostButtonLooks.h"
#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenLayout.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "Game/UI/Buttons/Others/BuyRocketButtonViewDefault.h"
#include "Game/UI/Buttons/Others/BuyRocketButtonViewV2.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/PositionSetters/BuyRocketButtonPivotPositionSetter.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::Image;
using W = ScreenWidgets;
namespace Buttons = UI::Buttons::Others;

namespace {

// The video buttons of both views carry this one type, so it stays the same whichever look is
// showing.
constexpr const char* kRvType = "rocket_upgrade";
// Side of the square pivot. The default view stretches over it; the improved view ignores it and
// sets its own 230 by 270.
constexpr float kSize = 190.0f;

/// A zero-sized point at the right edge, y up from the bottom of the reference screen.
Engine::Transform* PivotPoint(const char* name, Engine::Transform* canvas, float y) {
    // The point has no size, so any anchor a child uses inside it lands on the same spot, 40 units
    // in from the right edge.
    return W::Rect(name, canvas, W::At({1, 0}, {-40, y}, {0, 0}))->transform();
}

// Puts the RVButton on the object that holds the pressed Button. The icon may sit elsewhere in the
// hierarchy, since it is only pointed to.
Buttons::RVButton* VideoButton(GameObject* go, Engine::UI::Button* press, Image* icon) {
    auto* rv = go->AddComponent<Buttons::RVButton>();
    rv->rvType = kRvType;
    rv->button = press;
    rv->videoIconImage = icon;
    return rv;
}

// The plate image and the Button go on first because BuildBuyButtonFace expects a plain button to
// dress. The view then copies the face's pointers, which stay owned by the hierarchy.
Buttons::BuyRocketButtonViewDefault* DefaultView(Engine::Transform* widget) {
    Engine::UI::RectTransform* rect = W::Stretch("BuyRocketDefaultView", widget);
    GameObject* go = rect->gameObject();
    go->AddComponent<Image>();
    auto* press = go->AddComponent<Engine::UI::Button>();
    const BuyButtonFace face = BoostButtonLooks::BuildBuyButtonFace(go, "Game/Rocket");
    auto* view = go->AddComponent<Buttons::BuyRocketButtonViewDefault>();
    view->canvasGroup = face.group;
    view->rocketIconImage = face.icon;
    view->lockIconImage = face.lock;
    view->levelText = face.level;
    view->buttonBuyText = face.buyText;
    view->buttonShineImage = face.shine;
    // Held as an object rather than an image, so the strip with its icon, text and shine can be
    // switched as one when the gem button takes its place.
    view->videoStripObject = face.strip->gameObject();
    view->gemButton = face.gem;
    // The whole plate is the video button.
    view->rvButton = VideoButton(go, press, face.video);
    return view;
}

// Three siblings are stacked here, later ones on top: the card group, the invisible "unavailable"
// button, then the payment buttons. Changing their order of creation changes which one receives a
// tap.
Buttons::BuyRocketButtonViewV2* ImprovedView(Engine::Transform* widget) {
    // A taller card than the plain one, reaching left and down of the pivot.
    Engine::UI::RectTransform* rect =
        W::Rect("BuyRocketImprovedView", widget, W::At({1, 0}, {0, -70}, {230, 270}));
    GameObject* go = rect->gameObject();
    auto* view = go->AddComponent<Buttons::BuyRocketButtonViewV2>();

    Engine::UI::RectTransform* group = W::Stretch("BuyRocketV2Group", rect->transform());
    // The CanvasGroup covers only the card and what is on it. Fading it leaves the two button
    // layers alone, as they are its siblings.
    view->canvasGroup = group->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    Image* card = W::Panel(
        "BuyRocketV2Card", group->transform(),
        W::At({0.5f, 0.5f}, {0, 0}, {230, 270}, Color(1.0f, 0.55f, 0.16f, 1), 48.0f, "UI/RoundedRect"));
    // The decorations give up raycasts so that they cannot take taps meant for the buttons.
    card->raycastTarget = false;
    Image* inset = W::Panel("BuyRocketV2Inset", group->transform(),
                            W::At({0.5f, 1.0f}, {0, -12}, {206, 150}, Color(0.42f, 0.12f, 0.05f, 0.55f),
                                  48.0f, "UI/RoundedRect"));
    inset->raycastTarget = false;
    Image* rocket = W::Panel("BuyRocketV2Icon", inset->transform(),
                             W::At({0.5f, 0.5f}, {0, 4}, {120, 120}, Color::white(), 48.0f, "Game/Rocket"));
    rocket->raycastTarget = false;
    Engine::UI::Text* title =
        W::Label("BuyRocketV2Title", group->transform(),
                 W::At({0.5f, 1.0f}, {0, -186}, {210, 44}, Color::white(), 34.0f), W::L("Hud.Rocket"));
    title->SetBold(true);
    // The level badge over the card's corner; hidden while rockets are locked.
    Image* badge = W::Panel(
        "BuyRocketV2LevelBadge", group->transform(),
        W::At({0.0f, 1.0f}, {-10, 14}, {120, 46}, Color(0.16f, 0.2f, 0.42f, 1), 48.0f, "UI/RoundedRect"));
    badge->raycastTarget = false;
    view->levelTextHolder = badge->gameObject();
    view->levelText =
        W::Label("BuyRocketV2Level", badge->transform(),
                 W::At({0.5f, 0.5f}, {0, 0}, {110, 40}, Color(1, 0.9f, 0.4f, 1), 30.0f), "LVL 1");
    view->levelText->SetBold(true);

    // Over the card, under the payment buttons: it hears the taps once those are gone.
    Image* unavailable = W::Panel("BuyRocketV2Unavailable", rect->transform(),
                                  W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color(1, 1, 1, 0)));
    // At gave the panel no size. Anchors from {0, 0} to {1, 1} with zero offsets spread it over
    // the whole view, so the transparent button has an area to hit. Its raycasts stay on, unlike
    // those of the decorations.
    unavailable->rectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view->upgradeUnavailableButton = unavailable->gameObject()->AddComponent<Engine::UI::Button>();

    Engine::UI::RectTransform* buttons = W::Stretch("BuyRocketV2Buttons", rect->transform());
    // The parent of both payment buttons: hiding this one object removes them together and
    // uncovers the button below.
    view->buttonObject = buttons->gameObject();
    Image* strip = W::Panel(
        "BuyRocketV2Buy", buttons->transform(),
        W::At({0.5f, 0.0f}, {0, -22}, {214, 64}, Color(0.27f, 0.75f, 0.35f, 1), 48.0f, "UI/RoundedRect"));
    auto* press = strip->gameObject()->AddComponent<Engine::UI::Button>();
    Image* video = W::Panel("BuyRocketV2Video", strip->transform(),
                            W::At({0.0f, 0.5f}, {14, 0}, {38, 38}, Color::white(), 48.0f, "Game/Video"));
    video->raycastTarget = false;
    view->buttonBuyText =
        W::Label("BuyRocketV2BuyText", strip->transform(),
                 W::At({0.5f, 0.5f}, {24, 0}, {150, 50}, Color::white(), 27.0f), W::L("Capital.Upgrade"));
    view->buttonBuyText->SetBold(true);
    view->buttonShineImage =
        W::Panel("BuyRocketV2Shine", strip->transform(),
                 W::At({0.5f, 1.0f}, {0, -7}, {190, 10}, Color(1, 1, 1, 0.4f), 48.0f, "UI/RoundedRect"));
    view->buttonShineImage->raycastTarget = false;
    view->videoStripObject = strip->gameObject();
    view->rvButton = VideoButton(strip->gameObject(), press, video);
    // The gem strip has the same anchor, position and size as the video strip, so swapping one for
    // the other does not shift the layout. GemStrip appends "Gems" to the name it gets, making it
    // BuyRocketV2Gems.
    view->gemButton = BoostButtonLooks::GemStrip(
        "BuyRocketV2", buttons->transform(),
        W::At({0.5f, 0.0f}, {0, -22}, {214, 64}, Color(0.2f, 0.62f, 0.95f, 1), 48.0f, "UI/RoundedRect"));
    return view;
}

}  // namespace

GameObject* BuyRocketButtonBuilder::Build(Engine::Transform* canvas) {
    // The faces ask for sprites such as "Game/Rocket" by name, so the names are registered before
    // anything is built. Later calls return at once.
    GameSprites::Register();
    Engine::Transform* control = PivotPoint("BuyRocketControlPivot", canvas, 1120);
    Engine::Transform* banner = PivotPoint("BuyRocketBannerPivot", canvas, 1270);
    // Its bottom right corner on the point.
    LayoutElement corner = W::At({0.5f, 0.5f}, {0, 0}, {kSize, kSize});
    // With the pivot at {1, 0} the square grows left and up. On the banner point it spans y 1270
    // to 1460, and on the control point it would span 1120 to 1310.
    corner.pivot = {1, 0};
    Engine::UI::RectTransform* pivot = W::Rect("BuyRocketButtonPivot", banner, corner);

    Engine::UI::RectTransform* widget = W::Stretch("BuyRocketButton", pivot->transform());
    GameObject* go = widget->gameObject();
    auto* button = go->AddComponent<Buttons::BuyRocketButton>();
    button->defaultView = DefaultView(widget->transform());
    button->improvedUIView = ImprovedView(widget->transform());
    button->View();  // the look is chosen as the button is made

    // The setter lives on the canvas, not on the button, so it is not switched off along with the
    // hidden button. Each Build adds another one to the canvas it is given.
    auto* setter =
        canvas->gameObject()->AddComponent<UI::PositionSetters::BuyRocketButtonPivotPositionSetter>();
    setter->buyRocketButtonPivotObject = pivot->gameObject();
    setter->buyRocketButtonObject = go;
    setter->controlABBuyRocketButtonPivotPoint = control;
    setter->bannerABBuyRocketButtonPivotPoint = banner;
    // Hiding comes last, after the look is chosen and the setter is wired.
    go->SetActive(false);
    return go;
}

}  // namespace Game::Content::Screens
