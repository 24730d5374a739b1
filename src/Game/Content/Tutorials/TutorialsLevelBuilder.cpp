/*
 * Creates the tutorial and double-coins objects of a level in code and wires them to the interface
 * the gameplay handler already holds. Build takes the handler from the scene references and passes
 * it to three independent steps, which add components and fill in their fields. The guides, the
 * windows and the purchase canvas start hidden, and the components keep pointers to them for
 * later. Sorting orders keep the layers apart: double coins at 400, guides at 1500, the spotlight
 * at 2000. Cards, buttons, finish line and crash panel may be missing; their fields then stay
 * empty or the piece is left out.
 */
#include "Game/Content/Tutorials/TutorialsLevelBuilder.h"

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Tutorials/LoopingSlide.h"
#include "Game/Content/Tutorials/ToolsScreensBuilder.h"
#include "Game/Content/Tutorials/TutorialWidgets.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/UI/Buttons/Others/DoubleCoinsForeverButtons.h"
#include "Game/UI/Canvases/BuyDoubleCoinsForeverCanvas.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Others/BuyDoubleCoinsForeverWindow.h"
#include "Game/UI/Others/PermanentDoubleCoinsOfferWindow.h"
#include "Game/UI/Others/UpgradeCard.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/Tutorials/UpgradesTutorial/UpgradesTutorial.h"
#include "QMR/IsolateUI/IsolateUIController.h"
#include "QMR/SlingshotTutorial/TutorialController.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Tutorials {

using Engine::Color;
using Engine::GameObject;
using Managers::Upgrades::UpgradeType;
using W = Screens::ScreenWidgets;

namespace {

const Color kPanel(0.97f, 0.95f, 0.9f, 1.0f);
const Color kInk(0.15f, 0.15f, 0.22f, 1.0f);
const Color kGold(1.0f, 0.78f, 0.2f, 1.0f);
const Color kGreen(0.3f, 0.75f, 0.35f, 1.0f);
const Color kGrey(0.55f, 0.55f, 0.6f, 1.0f);

// Gives null when either the upgrades panel or the card of this type is missing, so the caller can
// assign the result without a check.
GameObject* CardObject(Handlers::GameplayHandler& handler, UpgradeType type) {
    UI::Panel::Upgrades::UpgradesPanel* panel = handler.upgradesPanel.get();
    UI::Others::UpgradeCard* card = panel != nullptr ? panel->GetCard(type) : nullptr;
    return card != nullptr ? card->gameObject() : nullptr;
}

// The canvas object itself stays active so that its controller lives, while the overlay and the
// hand under it are switched off separately.
QMR::IsolateUI::IsolateUIController* BuildSpotlight() {
    GameObject* canvas = W::Canvas("IsolateUICanvas", TutorialsLevelBuilder::SpotlightSortingOrder);
    auto* spotlight = canvas->AddComponent<QMR::IsolateUI::IsolateUIController>();
    spotlight->extraCanvas = canvas->GetComponent<Engine::UI::Canvas>();
    Engine::UI::RectTransform* overlay = W::Stretch("Overlay", canvas->transform());
    spotlight->overlayObject = overlay->gameObject();
    // The dim catches every touch beside the spotlighted object.
    Engine::UI::RectTransform* bgOverlay = W::Stretch("BgOverlay", overlay);
    bgOverlay->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    Engine::UI::RectTransform* bgCamera = W::Stretch("BgCamera", overlay);
    bgCamera->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    // The two dims cover the same area, so just one starts on: both together would darken to 1 -
    // 0.4 * 0.4 = 0.84 instead of 0.6.
    bgCamera->gameObject()->SetActive(false);
    spotlight->bgOverlay = bgOverlay->gameObject();
    spotlight->bgCamera = bgCamera->gameObject();
    // Created after the overlay and beside it, not inside it, so the hand draws over the dim and
    // does not depend on the overlay being active. The area has no image and so catches no
    // touches.
    Engine::UI::RectTransform* handArea = W::Stretch("HandArea", canvas->transform());
    Engine::UI::RectTransform* hand = TutorialWidgets::Hand("HandClick", handArea, 150.0f);
    // The slide goes on the inner shape, not on the hand, because the controller is given the hand
    // itself. The fingertip then bobs between 20 and 60 units below wherever the hand is placed.
    auto* slide = hand->GetChild(0)->gameObject()->AddComponent<LoopingSlide>();
    slide->from = {0, -20};
    slide->to = {0, -60};
    slide->seconds = 0.45f;
    slide->yoyo = true;
    spotlight->handClick = hand;
    hand->gameObject()->SetActive(false);
    overlay->gameObject()->SetActive(false);
    return spotlight;
}

void BuildTutorialController(Levels::LevelSceneReferences& refs, Handlers::GameplayHandler& handler) {
    GameObject* guides = W::Canvas("TutorialGuidesCanvas", TutorialsLevelBuilder::GuidesSortingOrder);
    auto* group = guides->AddComponent<Engine::UI::CanvasGroup>();
    // The guides lie above the game's own controls, and the player has to pull and steer through
    // them.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    auto* tutorial = guides->AddComponent<QMR::SlingshotTutorial::TutorialController>();
    tutorial->gameplayHandler = &handler;
    // The spotlight gets a canvas of its own instead of a place under this one: the group here
    // turns raycasts off for its children, and the spotlight's dim has to catch touches.
    tutorial->isolateUIController = BuildSpotlight();
    // These three targets are optional; a missing one leaves the controller's field at its
    // default.
    if (auto* line = refs.finishLineComponent.get()) tutorial->finishLine = line->transform();
    if (auto* back = handler.backButtonCanvasGroup.get()) tutorial->backButton = back->gameObject();
    if (auto* tap = handler.tapToFlyButton.get()) tutorial->tapToFlyButton = tap->gameObject();
    tutorial->slingshotCard = CardObject(handler, UpgradeType::Slingshot);
    // The controller's plane card is the card of the Engine upgrade.
    tutorial->planeCard = CardObject(handler, UpgradeType::Engine);

    // The pull guide: a hand sliding down over the plane on the slingshot, and the ramp arrow.
    Engine::UI::RectTransform* pull = TutorialWidgets::Hand("DragHandGesture", guides->transform(), 190.0f);
    // Unlike the spotlight's hand, this one is moved as a whole. Its anchor is the canvas centre,
    // so the fingertip travels from 80 to 440 units below the centre, a stroke of 360, and 60 to
    // the right of it.
    auto* pullSlide = pull->gameObject()->AddComponent<LoopingSlide>();
    pullSlide->from = {60, -80};
    pullSlide->to = {60, -440};
    pullSlide->seconds = 1.3f;
    pull->gameObject()->SetActive(false);
    tutorial->dragHandGesture = pull->gameObject();
    Engine::UI::Image* ramp =
        W::Panel("RampIndex", guides->transform(),
                 W::At({0.5f, 0.5f}, {-150, -300}, {130, 130}, kGold, 48, "UI/ArrowDown"));
    ramp->raycastTarget = false;
    ramp->gameObject()->SetActive(false);
    tutorial->rampIndexObj = ramp->gameObject();

    // Two joystick hands: a side-to-side sweep (type 0) and a circle-like up-down one (type 1).
    for (int type = 0; type < 2; ++type) {
        Engine::UI::RectTransform* hand = TutorialWidgets::Hand(
            type == 0 ? "JoystickHandGesture0" : "JoystickHandGesture1", guides->transform(), 170.0f);
        auto* slide = hand->gameObject()->AddComponent<LoopingSlide>();
        // Type 0 runs 400 units across at a fixed height of -500, type 1 runs 260 units up and
        // down on the centre line; yoyo leads each back along its path.
        slide->from = type == 0 ? Engine::Vector2{-200, -500} : Engine::Vector2{0, -380};
        slide->to = type == 0 ? Engine::Vector2{200, -500} : Engine::Vector2{0, -640};
        slide->seconds = 0.9f;
        slide->yoyo = true;
        hand->gameObject()->SetActive(false);
        (type == 0 ? tutorial->joystickHandGesture0 : tutorial->joystickHandGesture1) = hand->gameObject();
    }
}

void BuildUpgradesTutorial(Handlers::GameplayHandler& handler) {
    GameObject* go = GameObject::Create("UpgradesTutorial");
    auto* tutorial = go->AddComponent<UI::Tutorials::UpgradesTutorial::UpgradesTutorial>();
    // The handler's panel reference is passed on unchecked, so it may be empty here.
    tutorial->upgradesPanel = handler.upgradesPanel;
}

// Makes one purchase window as an inactive template. The bundled flag picks the title, the body
// and the product together, and the name prefixes the child objects so the two templates' children
// stay distinct.
UI::Others::BuyDoubleCoinsForeverWindow* BuildDoubleCoinsWindow(const char* name, Engine::Transform* parent,
                                                                bool bundled) {
    Engine::UI::Image* box =
        W::Panel(name, parent, W::At({0.5f, 0.5f}, {0, 0}, {820, 520}, kPanel, 48, "UI/RoundedRect"));
    auto* window = box->gameObject()->AddComponent<UI::Others::BuyDoubleCoinsForeverWindow>();
    W::Label(std::string(name) + "Title", box->transform(),
             W::At({0.5f, 1.0f}, {0, -70}, {760, 90}, kInk, 56),
             W::L(bundled ? "DoubleCoins.TitleBundled" : "DoubleCoins.Title"))
        ->outlineWidth = 0.0f;
    W::Label(std::string(name) + "Body", box->transform(), W::At({0.5f, 0.5f}, {0, 20}, {760, 120}, kInk, 44),
             W::L(bundled ? "DoubleCoins.BodyBundled" : "DoubleCoins.Body"))
        ->outlineWidth = 0.0f;
    // The id suffix decides which product the button stands for, so it must match the texts chosen
    // by the same flag above.
    ToolsScreensBuilder::AddProductButton(box->transform(), std::string(name) + "BuyButton", {0, -170},
                                          bundled ? "bundledpermanent2xcoins" : "permanent2xcoins",
                                          W::L("DoubleCoins.Go"));
    box->gameObject()->SetActive(false);
    return window;
}

// Builds the purchase canvas first and then the offer strip, which needs an after-crash panel to
// sit on.
void BuildDoubleCoins(Handlers::GameplayHandler& handler) {
    // The purchase canvas, hidden until the strip's go button.
    GameObject* canvas =
        W::Canvas("BuyDoubleCoinsForeverCanvas", TutorialsLevelBuilder::DoubleCoinsSortingOrder);
    auto* group = canvas->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    // Zero alpha alone would leave the full-screen dim catching touches, so the group must stop
    // blocking raycasts too while the canvas is hidden.
    group->SetBlocksRaycasts(false);
    auto* buy = canvas->AddComponent<UI::Canvases::BuyDoubleCoinsForeverCanvas>();
    buy->canvasGroup = group;
    Engine::UI::RectTransform* dim = W::Stretch("Dim", canvas->transform());
    dim->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0.55f));
    // A window of 520 centred on this point spans from -200 to 320, which keeps it clear of the
    // close button, whose top edge is at -270.
    Engine::UI::RectTransform* point =
        W::Rect("WindowPoint", canvas->transform(), W::At({0.5f, 0.5f}, {0, 60}, {820, 520}));
    buy->createBuyDoubleCoinsForeverWindowPoint = point;
    Engine::UI::RectTransform* templates = W::Stretch("WindowTemplates", canvas->transform());
    buy->defaultBuyDoubleCoinsForeverWindowTemplate =
        BuildDoubleCoinsWindow("DoubleCoinsWindow", templates, false);
    buy->bundledBuyDoubleCoinsForeverWindowTemplate =
        BuildDoubleCoinsWindow("DoubleCoinsNoAdsWindow", templates, true);
    Engine::UI::Button* close =
        W::Button("CloseDoubleCoinsButton", canvas->transform(),
                  W::At({0.5f, 0.5f}, {0, -330}, {480, 120}, kGrey, 48, "UI/RoundedRect"),
                  W::L("Common.Close"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 50));
    close->gameObject()->AddComponent<UI::Buttons::Others::CloseBuyDoubleCoinsForeverCanvasButton>()->button =
        close;

    // The strip: the after-crash panel's offer slot when its layout has one, else one of our own
    // at the panel's top; folded until a crash panel of the older end panel unfolds it.
    UI::Others::AfterCrashPanel* panel = handler.afterCrashPanel.get();
    // The purchase canvas is complete by now, so a level without this panel still has it, just no
    // strip.
    if (panel == nullptr) return;
    Engine::GameObject* slot = panel->permanentDoubleCoinsOfferWindow.get();
    Engine::UI::Text* text = nullptr;
    if (slot == nullptr) {
        Engine::UI::Image* strip =
            W::Panel("PermanentDoubleCoinsOfferWindow", panel->transform(),
                     W::At({0.5f, 1.0f}, {0, 150}, {860, 130}, kGold, 48, "UI/RoundedRect"));
        slot = strip->gameObject();
    } else {
        // Takes the first text found in the layout's slot. This has to happen before the go button
        // is added below, since the button's label is a text as well.
        text = slot->GetComponentInChildren<Engine::UI::Text>();
    }
    // Reached for a strip made here and also for a layout slot that holds no text. The label ends
    // 230 right of the middle, leaving 200 of our 860-wide strip for the go button.
    if (text == nullptr) {
        text = W::Label("PermanentDoubleCoinsText", slot->transform(),
                        W::At({0.5f, 0.5f}, {-90, 0}, {640, 110}, kInk, 40), "");
        text->outlineWidth = 0.0f;
    }
    // Folded, it shows nothing of its content.
    slot->AddComponent<Engine::UI::RectMask2D>();
    auto* offer = slot->AddComponent<UI::Others::PermanentDoubleCoinsOfferWindow>();
    // The cast gives null if the slot's transform is not a RectTransform, so a slot from a layout
    // must be a UI object. The mask clips to this same rectangle, so shrinking it hides the text
    // and the button.
    offer->backgroundRectTransform = dynamic_cast<Engine::UI::RectTransform*>(slot->transform());
    offer->text = text;
    Engine::UI::Button* go =
        W::Button("PermanentDoubleCoinsGoButton", slot->transform(),
                  W::At({1.0f, 0.5f}, {-20, 0}, {150, 100}, kGreen, 40, "UI/RoundedRect"),
                  W::L("DoubleCoins.Go"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 44));
    go->gameObject()->AddComponent<UI::Buttons::Others::PermanentDoubleCoinsOfferWindowGoButton>()->button =
        go;
}

}  // namespace

// The handler's panel, cards and buttons are read at once, so they must be in place before this
// call. Without a handler nothing is built. Call it once per level, as each call creates a new set
// of objects.
void TutorialsLevelBuilder::Build(Levels::LevelSceneReferences& refs) {
    Handlers::GameplayHandler* handler = refs.gameplayHandler.get();
    if (handler == nullptr) return;
    BuildTutorialController(refs, *handler);
    BuildUpgradesTutorial(*handler);
    BuildDoubleCoins(*handler);
}

}  // namespace Game::Content::Tutorials
