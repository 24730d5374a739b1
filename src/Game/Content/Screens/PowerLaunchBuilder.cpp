/*
 * Builds the three parts of the power launch and wires them to the gameplay handler. The offer and
 * the pop-up are made at once under the level canvas and start invisible, and the handler receives
 * the canvas group of the one and the UIPop of the other. The power bar is only registered as a
 * template built by BuildPowerBar; the handler gets that template and the canvas. Its moving parts
 * are driven by PowerBarMotion, which watches the animation players created here.
 */
#include "Game/Content/Screens/PowerLaunchBuilder.h"

#include <string>

#include "Game/Content/Screens/PowerBarMotion.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Screens/UIPopMotion.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/Buttons/Others/MasterSlingshotCanvasButton.h"
#include "Game/qmr/PowerBar.h"
#include "Game/qmr/UIPop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

using Engine::Color;
using Engine::UI::CanvasGroup;
using Engine::UI::Image;
using W = ScreenWidgets;

namespace {

const Color kOffer(0.98f, 0.55f, 0.12f, 1.0f);
const Color kGold(1.0f, 0.84f, 0.25f, 1.0f);

// Template factory: the root has no parent here and is placed by its own layout element
// "PowerBar". That element also feeds the parts: its colour, sprite and size become the defaults
// of the back panel, and its font size that of the title, so one entry in the layout restyles them
// together.
Engine::GameObject* BuildPowerBar() {
    Engine::GameObject* root = Engine::GameObject::Create(std::string(PowerLaunchBuilder::PowerBarTemplate));
    auto* rect = root->AddComponent<Engine::UI::RectTransform>();
    const LayoutElement e = ScreenLayout::Get().Element(
        "PowerBar",
        W::At({0.5f, 0.5f}, {0, 380}, {480, 470}, Color(0.08f, 0.1f, 0.2f, 0.7f), 56, "UI/RoundedRect"));
    rect->Set(e.anchorMin, e.anchorMax, e.pivot, e.position, e.size);
    auto* group = root->AddComponent<CanvasGroup>();
    // The bar is display only, so touches pass through it to what lies below.
    group->SetBlocksRaycasts(false);
    Image* back = W::Panel("PowerBarBack", rect, W::At({0.5f, 0.5f}, {0, 0}, e.size, e.color, 48, e.sprite));
    back->raycastTarget = false;
    Image* gauge = W::Panel("PowerBarGauge", rect,
                            W::At({0.5f, 0.5f}, {0, -45}, {330, 330}, Color::white(), 48, "Game/Gauge"));
    gauge->raycastTarget = false;
    Image* arrow = W::Panel("PowerBarArrow", gauge->transform(),
                            W::At({0.5f, 0.5f}, {0, 0}, {150, 150}, kGold, 48, "Game/Needle"));
    // The needle must turn around its foot, not its middle: 0.094 of 150 units puts the pivot
    // about 14 units above its lower edge. Setting the position to zero then pins that pivot to
    // the needle's anchor, the centre of the gauge by default. Both calls come after Panel and so
    // win over a pivot or position given by the layout.
    arrow->rectTransform()->SetPivot({0.5f, 0.094f});
    arrow->rectTransform()->SetAnchoredPosition({0, 0});
    arrow->raycastTarget = false;
    W::Label("PowerBarTitle", rect, W::At({0.5f, 1.0f}, {0, -50}, {440, 70}, kGold, e.fontSize),
             W::L("PowerLaunch.Bar"));

    auto* bar = root->AddComponent<qmr::PowerBar>();
    bar->arrowUI = arrow->transform();
    bar->arrowAnimation = arrow->gameObject()->AddComponent<qmr::Seams::AnimationPlayer>();
    bar->canvasAnimation = root->AddComponent<qmr::Seams::AnimationPlayer>();
    // PowerBarMotion turns the arrow only while this player is playing, so it has to be started
    // here.
    bar->arrowAnimation->Play();
    auto* motion = root->AddComponent<PowerBarMotion>();
    motion->bar = bar;
    motion->group = group;
    return root;
}

// On the left, clear of the slingshot screen's other offers on the right.
void BuildOffer(Handlers::GameplayHandler& handler, Engine::Transform* canvas) {
    // The button gets an empty text, so W::Button adds no label of its own. The icon and the label
    // below are separate elements, one hung from the top edge and one set on the bottom edge.
    Engine::UI::Button* button =
        W::Button("MasterSlingshotOffer", canvas,
                  W::At({0.0f, 0.5f}, {40, 0}, {300, 230}, kOffer, 44, "UI/RoundedRect"), "",
                  W::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    Engine::Transform* t = button->transform();
    W::Panel("MasterSlingshotOfferIcon", t,
             W::At({0.5f, 1.0f}, {0, -15}, {110, 110}, Color::white(), 48, "Game/Video"))
        ->raycastTarget = false;
    W::Label("MasterSlingshotOfferLabel", t, W::At({0.5f, 0.0f}, {0, 15}, {280, 95}, Color::white(), 42),
             W::L("PowerLaunch.Offer"));
    auto* offer = button->gameObject()->AddComponent<UI::Buttons::Others::MasterSlingshotCanvasButton>();
    offer->button = button;
    // Built outside a scene load the offer is enabled before it knows its button.
    if (offer->isActiveAndEnabled()) offer->SubscribeToEvents();
    // Hidden until the handler offers it on the slingshot screen.
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    // Alpha only makes the offer invisible; the other two settings keep the unseen button from
    // taking taps.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    handler.masterSlingshotCanvasGroup = group;
}

// The same canvas group goes to UIPopMotion, which needs both it and the UIPop. The picture never
// takes touches, as it lies over the middle of the screen.
void BuildPop(Handlers::GameplayHandler& handler, Engine::Transform* canvas) {
    Image* image = W::Panel("PowerLaunchPop", canvas,
                            W::At({0.5f, 0.5f}, {0, 250}, {300, 300}, Color::white(), 48, "Game/Rocket"));
    image->raycastTarget = false;
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    auto* pop = image->gameObject()->AddComponent<qmr::UIPop>();
    pop->img = image;
    pop->anim = image->gameObject()->AddComponent<qmr::Seams::AnimationPlayer>();
    // Strong boost first, good boost second.
    pop->sprites = {"Game/Rocket", "Game/Wings"};
    auto* motion = image->gameObject()->AddComponent<UIPopMotion>();
    motion->pop = pop;
    motion->group = group;
    handler.uiPop = pop;
}

}  // namespace

void PowerLaunchBuilder::RegisterTemplate() {
    if (!Engine::Templates::IsRegistered(PowerBarTemplate))
        Engine::Templates::Register(std::string(PowerBarTemplate), BuildPowerBar);
}

// The template has to be registered before Engine::Template is asked for it by name.
void PowerLaunchBuilder::Build(Handlers::GameplayHandler& handler, Engine::Transform* canvas) {
    RegisterTemplate();
    BuildOffer(handler, canvas);
    BuildPop(handler, canvas);
    handler.canvasPowerbar = Engine::Template(std::string(PowerBarTemplate));
    handler.uiCanvas = canvas;
}

}  // namespace Game::Content::Screens
