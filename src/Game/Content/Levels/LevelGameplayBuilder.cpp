/*
 * Builds the gameplay side of a level scene: one GameplayHandler object and the canvases whose
 * widgets it drives. Build creates the handler first and copies the scene's references into it;
 * the helpers then make their parts of the UI and store them in the handler's fields. Their order
 * has to be kept, since later steps read fields set by earlier ones, such as upgradesPanel,
 * distanceCounterLabel and HUDCanvasGroup. Button clicks and the joystick lookup reach the handler
 * through a Ref that is tested on use.
 */
#include "Game/Content/Levels/LevelGameplayBuilder.h"

#include "Game/Content/LiveOps/PilotShopBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Game/Automation/ScriptedPlayer.h"
#include "Game/Content/Boot/ProgressionManagersBuilder.h"
#include "Game/Content/Levels/BoostButtonsCanvasBuilder.h"
#include "Game/Content/Levels/GameplayTemplates.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Pickups/CelebrationTemplates.h"
#include "Game/Content/Pickups/PickupTemplates.h"
#include "Game/Content/Screens/AfterCrashPanelBuilder.h"
#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/LevelCompletePopupBuilder.h"
#include "Game/Content/Screens/PowerLaunchBuilder.h"
#include "Game/Content/Screens/UpgradeCardsBuilder.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "Game/UI/Buttons/UseRocketButton/FloatingUseRocketButtonBehavior.h"
#include "Game/UI/Canvases/DoubleIncomeCanvas.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickTouchArea.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Handlers/Others/PlaneDragTouchArea.h"
#include "Game/UI/Others/HUD.h"
#include "Game/UI/Others/ProgressBar.h"
#include "Game/UI/Others/UpgradeCard.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/Panels/FlyText/FlyTextPanel.h"
#include "Game/UI/PositionSetters/BuyRocketButtonPivotPositionSetter.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/qmr/DynamicDifficultySystem.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Rendering/Camera.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteAsset.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Content::Levels {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using namespace Engine::UI;
using Handlers::GameplayHandler;

const Color kPanel(0.1f, 0.14f, 0.24f, 0.88f);
const Color kGreen(0.3f, 0.75f, 0.35f, 1.0f);
const Color kOrange(1.0f, 0.6f, 0.15f, 1.0f);
const Color kBlue(0.22f, 0.5f, 0.9f, 1.0f);
const Color kGold(1.0f, 0.85f, 0.3f, 1.0f);

// Both anchor corners get the same point, so size is the rectangle's real size and position is the
// offset of its centre from that point. The back button, anchored top left at (150, -90) with size
// (220, 110), covers 40 to 260 from the left edge and 35 to 145 below the top.
RectTransform* Rect(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rt;
}

// Anchors in opposite corners with zero offset and size make the rectangle fill its parent and
// follow it when the parent changes size.
RectTransform* Stretch(const char* name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rt;
}

// Raycasts are off by default, so a plain picture lets touches through. Buttons and touch areas
// pass true, because they need a graphic that can be hit.
Image* Fill(RectTransform* rt, Color colour, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(colour);
    image->raycastTarget = raycast;
    return image;
}

Text* Label(RectTransform* rt, const std::string& text, float size, Color colour = Color::white()) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // A caption takes no touches itself, so a press on it reaches the button's image beneath.
    label->raycastTarget = false;
    // The flight's labels stand over bright sky and terrain: a thin dark rim keeps them readable.
    label->outlineWidth = std::max(2.0f, size * 0.05f);
    label->outlineColor = Color(0.05f, 0.07f, 0.15f, 0.8f);
    return label;
}

/// A coloured button with a caption; returns the button (its caption is its child "Label").
Button* MakeButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   Color colour, const std::string& caption, float fontSize, Text** captionText = nullptr) {
    RectTransform* rt = Rect(name, parent, anchor, position, size);
    Fill(rt, colour, true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    Text* text = Label(Stretch("Label", rt), caption, fontSize);
    if (captionText != nullptr) *captionText = text;
    return button;
}

// Makes a root object, with no parent. A match of 0.5 weighs the screen's width and height equally
// when scaling, so the fixed positions used by the helpers suit both tall and wide screens. The
// raycaster is what lets the widgets on the canvas be touched.
GameObject* MakeCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// Calls action on the handler at each click. The lambda keeps a Ref instead of the bare pointer
// and tests it at that moment, so a click that arrives after the handler is gone does nothing.
// action has to be a GameplayHandler method without arguments or result.
void OnClick(Button* button, GameplayHandler* handler, void (GameplayHandler::*action)()) {
    Engine::Ref<GameplayHandler> target(handler);
    button->onClick.Subscribe(handler, [target, action] {
        if (GameplayHandler* h = target.get()) (h->*action)();
    });
}

// Lays two invisible areas over the full screen, one for steering and one for dragging the plane.
// drag may be null: the drag area is then still made, but no handler gets hold of its group.
void BuildGameplayCanvas(GameplayHandler& handler, UI::Handlers::Others::PlaneDragHandler* drag) {
    GameObject* canvas = MakeCanvas("GameplayCanvas", LevelGameplayBuilder::GameplayCanvasSortingOrder);
    RectTransform* joystickArea = Stretch("JoystickArea", canvas->transform());
    // The colour has alpha 0 but raycasts are on: the image is not seen, yet it catches the
    // touches the joystick area needs.
    Fill(joystickArea, Color(0, 0, 0, 0), true);
    auto* steer =
        joystickArea->gameObject()->AddComponent<UI::Handlers::JoystickHandler::JoystickTouchArea>();
    Engine::Ref<GameplayHandler> owner(&handler);
    // Looked up on each call instead of once here, so a plane that is set or swapped later is
    // followed without new wiring. A missing handler, plane, flight controller or joystick gives
    // null, which the caller has to expect.
    steer->currentJoystick = [owner]() -> UI::Handlers::JoystickHandler::JoystickHandler* {
        const GameplayHandler* h = owner.get();
        auto* plane = h != nullptr ? h->plane.get() : nullptr;
        auto* flight = plane != nullptr ? plane->planeController.get() : nullptr;
        return flight != nullptr ? flight->joystickHandler.get() : nullptr;
    };
    RectTransform* dragArea = Stretch("DragArea", canvas->transform());
    Fill(dragArea, Color(0, 0, 0, 0), true);
    auto* group = dragArea->gameObject()->AddComponent<CanvasGroup>();
    // The drag area starts passive. As it blocks no raycasts, touches pass through it to the
    // joystick area until the group is switched.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    dragArea->gameObject()->AddComponent<UI::Handlers::Others::PlaneDragTouchArea>()->planeDragHandler = drag;
    // The group is handed over because it is the means of switching the drag area on and off.
    if (drag != nullptr) drag->canvasGroup = group;
}

void BuildUpgradesPanel(GameplayHandler& handler, Transform* hud) {
    // Above the navigation bar of the level's screens.
    RectTransform* panelRect = Rect("UpgradesPanel", hud, {0.5f, 0.0f}, {0, 470}, {1020, 220});
    // Centred 470 above the bottom edge and 220 high, the panel spans 360 to 580. The hint (595 to
    // 685) and the fly button (685 to 835) made in BuildHud stack right above it, so a change to
    // one of the three means checking the others.
    auto* panel = panelRect->gameObject()->AddComponent<UI::Panel::Upgrades::UpgradesPanel>();
    Screens::UpgradeCardsBuilder::Build(*panel, panelRect->transform());
    handler.upgradesPanel = panel;
}

void BuildHud(GameplayHandler& handler, Transform* canvas) {
    RectTransform* hud = Stretch("HUD", canvas);
    // One group covers the whole HUD, so its children can be faded or blocked together. Build
    // later passes this group's transform to the pilot shop, which is why it has to be set here.
    handler.HUDCanvasGroup = hud->gameObject()->AddComponent<CanvasGroup>();

    BuildUpgradesPanel(handler, hud);
    // The first level's nudge towards the cards (when the campaign asks for it).
    RectTransform* hint = Rect("UpgradeHint", hud, {0.5f, 0.0f}, {0, 640}, {900, 90});
    Label(hint, "Upgrade your plane to fly further!", 54, kGold);
    hint->gameObject()->SetActive(false);
    // The handler keeps the object itself, not the text, since the object has to be activated to
    // show the hint.
    handler.canvasHint = hint->gameObject();
    // Beside the HUD rather than in it: a new player's first attempt hides the HUD but not this.
    handler.tapToFlyButton =
        MakeButton("TapToFlyButton", canvas, {0.5f, 0.0f}, {0, 760}, {600, 150}, kGreen, "TAP TO FLY", 72);
    OnClick(handler.tapToFlyButton.get(), &handler, &GameplayHandler::OnPressedTapToFlyButton);
}

// Makes the widgets for the flight and the moments after it. They start out of sight, either as
// inactive objects or, for the progress bar, with alpha 0. Needs BuildHud to have run, because the
// last step takes a card from handler.upgradesPanel.
void BuildFlightWidgets(GameplayHandler& handler, Transform* canvas) {
    RectTransform* back = Rect("BackButton", canvas, {0.0f, 1.0f}, {150, -90}, {220, 110});
    Fill(back, kPanel, true);
    auto* backButton = back->gameObject()->AddComponent<Button>();
    Label(Stretch("Label", back), "Back", 50);
    handler.backButtonCanvasGroup = back->gameObject()->AddComponent<CanvasGroup>();
    OnClick(backButton, &handler, &GameplayHandler::OnPressedBackButton);
    back->gameObject()->SetActive(false);

    RectTransform* bar = Rect("ProgressBar", canvas, {0.5f, 1.0f}, {0, -220}, {640, 40});
    Fill(bar, Color(1, 1, 1, 0.25f));
    auto* progress = bar->gameObject()->AddComponent<UI::Others::ProgressBar>();
    progress->canvasGroup = bar->gameObject()->AddComponent<CanvasGroup>();
    // Hidden by alpha and not by deactivating, so the ProgressBar component's object stays active.
    // With raycasts off, the bar does not take touches meant for steering.
    progress->canvasGroup->SetAlpha(0.0f);
    progress->canvasGroup->SetBlocksRaycasts(false);
    RectTransform* fill = Rect("Fill", bar, {0.0f, 0.5f}, {0, 0}, {0, 40});
    // With the pivot on its left edge the fill grows to the right from the bar's left end; the
    // centred pivot that Rect gives would spread it both ways. It starts with width 0.
    fill->SetPivot({0.0f, 0.5f});
    Fill(fill, kGold);
    progress->fillRectTransform = fill;
    // Has to match the width given to the bar's Rect above: at 640, a fill 320 wide covers half of
    // the bar. If only one of them changes, a full bar ends short of the edge or beyond it.
    progress->fullWidth = 640.0f;
    // The percentage sits on the bar itself, clear of the distance label under it.
    progress->percentageText = Label(Rect("Percentage", bar, {0.5f, 0.5f}, {0, 0}, {300, 40}), "0%", 32);
    handler.progressBar = progress;

    RectTransform* distance = Rect("DistanceText", canvas, {0.5f, 1.0f}, {0, -330}, {800, 120});
    Text* distanceText = Label(distance, "0 m", 96);
    // After a crash it shows the payout behind the coin (inline sprite 0).
    Screens::GameSprites::Register();
    // The sprites have to be registered before Get looks the coin up by name. Pushed first, the
    // coin gets index 0, the number under which the text refers to it.
    auto coins = std::make_shared<Engine::UI::SpriteAsset>();
    coins->name = "DistanceLabelCoins";
    coins->sprites.push_back(Engine::UI::SpriteLibrary::Get("Game/Coin"));
    distanceText->SetSpriteAsset(coins);
    distance->gameObject()->SetActive(false);
    // The label component sits on an object of its own outside the canvas, so it stays active
    // while the DistanceText object is switched off.
    GameObject* labelObject = GameObject::Create("DistanceCounterLabel");
    auto* label = labelObject->AddComponent<UI::WorldSpaceUIHolders::DistanceCounterLabel>();
    label->text = distanceText;
    handler.distanceCounterLabel = label;

    RectTransform* flyText = Rect("FlyTextPanel", canvas, {0.5f, 0.5f}, {0, 420}, {900, 120});
    Label(flyText, "Drag to steer!", 70, kGold);
    // The panel component shares its object with the text, so switching that object on or off
    // affects both.
    handler.flyTextPanel = flyText->gameObject()->AddComponent<UI::Panels::FlyText::FlyTextPanel>();
    flyText->gameObject()->SetActive(false);

    RectTransform* tier = Rect("TierUpgradeText", canvas, {0.5f, 0.5f}, {0, 300}, {1000, 160});
    handler.tierUpgradeText = Label(tier, "", 80, kGold);
    tier->gameObject()->SetActive(false);

    // The income multiplier after a crash: its picture and "x1.5", flown into the income card.
    RectTransform* income = Rect("IncomeMultiplierSequence", canvas, {0.5f, 0.5f}, {0, 120}, {420, 160});
    handler.incomeMultiplierSequenceCanvasGroup = income->gameObject()->AddComponent<CanvasGroup>();
    handler.incomeMultiplierSequenceCanvasGroup->SetBlocksRaycasts(false);
    // In the 420 wide box the picture covers 5 to 155 and the text 180 to 420, which leaves a gap
    // of 25 between them.
    RectTransform* icon = Rect("Icon", income, {0.0f, 0.5f}, {80, 0}, {150, 150});
    handler.incomeMultiplierIcon = icon->gameObject()->AddComponent<Image>();
    handler.incomeMultiplierText =
        Label(Rect("Text", income, {1.0f, 0.5f}, {-120, 0}, {240, 120}), "x1", 80, kGold);
    income->gameObject()->SetActive(false);
    // The card belongs to the panel made in BuildHud. If the panel or its Income card is missing,
    // the move point stays unset.
    if (auto* panel = handler.upgradesPanel.get())
        if (auto* card = panel->GetCard(Managers::Upgrades::UpgradeType::Income))
            handler.incomeUpgradeButtonBackgroundWindowMovePoint = card->transform();
}

// The engine tier-up's close view of the new plane on the deck, from low ahead and to its left
// (the plane templates bring no camera of their own for it).
void BuildEngineTierUpgradeCamera(GameplayHandler& handler, Transform* planePoint) {
    // Without a plane point there is nothing to look at, and the handler's
    // engineTierUpgradeVirtualCamera stays unset.
    if (planePoint == nullptr) return;
    GameObject* go = GameObject::Create("EngineTierUpgradeCamera", planePoint);
    // Measured from the plane point, as the camera is its child: 7 to the left, 3 up and 9 ahead.
    go->transform()->SetLocalPosition({-7.0f, 3.0f, 9.0f});
    // The yaw turns the camera back to the plane point: the direction from (-7, 9) to the origin
    // is atan2(7, -9), about 142 degrees. Tilted down by 10 degrees over the 11.4 units between
    // them, the view drops about 2 and so centres roughly 1 above the point. Position and angles
    // have to be changed together.
    go->transform()->SetLocalEulerAngles({10.0f, 142.0f, 0.0f});
    auto* rig = go->AddComponent<Engine::RigCamera>();
    rig->lens.fieldOfView = 55.0f;
    rig->lens.nearClipPlane = 0.3f;
    rig->lens.farClipPlane = 1500.0f;
    // Starts disabled, so the level does not open on this close view; the handler reaches the rig
    // through the VirtualCamera component below.
    rig->SetEnabled(false);
    auto* camera = go->AddComponent<Game::Others::VirtualCamera::VirtualCamera>();
    camera->virtualCamera = rig;
    handler.engineTierUpgradeVirtualCamera = camera;
}

/// The income card between a finished level and the map: its picture and "x1.5", hidden until shown.
void BuildDoubleIncome(GameplayHandler& handler, Transform* canvas) {
    RectTransform* card = Rect("DoubleIncomeCanvas", canvas, {0.5f, 0.5f}, {0, 200}, {620, 260});
    Fill(card, Color(0.1f, 0.14f, 0.24f, 0.85f));
    auto* income = card->gameObject()->AddComponent<UI::Canvases::DoubleIncomeCanvas>();
    income->canvasGroup = card->gameObject()->AddComponent<CanvasGroup>();
    // The object stays active and only the group hides it. Raycasts and interaction are off as
    // well, so the unseen card in the middle of the screen does not catch touches.
    income->canvasGroup->SetAlpha(0.0f);
    income->canvasGroup->SetBlocksRaycasts(false);
    income->canvasGroup->SetInteractable(false);
    Label(Rect("Title", card, {0.5f, 1.0f}, {0, -40}, {600, 60}), "INCOME", 48);
    income->image =
        Rect("Icon", card, {0.0f, 0.5f}, {150, -20}, {170, 170})->gameObject()->AddComponent<Image>();
    income->multText = Label(Rect("Mult", card, {1.0f, 0.5f}, {-180, -20}, {300, 140}), "x1", 110, kGold);
    handler.doubleIncomeCanvas = income;
}

/// A part of the boost buttons' canvas, where the level builder puts them.
template <class T>
T* InBoostButtons(const LevelSceneReferences& refs) {
    // The canvas is optional: the result is null without it or without a T on it, so callers must
    // expect null. Passing true includes inactive objects, so a part that is hidden at this time
    // is found too.
    const BoostButtonsCanvas* canvas = refs.boostButtonsCanvas.get();
    return canvas != nullptr ? canvas->gameObject()->GetComponentInChildren<T>(true) : nullptr;
}

/// The rocket offer slides between where the layout put it and a point as big just off the
/// screen's right edge.
void PlaceRocketOfferPoints(Handlers::GameplayHandler& handler, Engine::Transform* button) {
    // The button's parent marks the place the layout gave it. A button without a parent leaves
    // both of the handler's points unset.
    Engine::Transform* shown = button->parent();
    if (shown == nullptr) return;
    // Stretched inside the shown point to get the same size, then moved 480 to the right. As a
    // child of the shown point it keeps that distance when the layout moves the parent.
    RectTransform* hidden = Stretch("BuyRocketButtonHiddenPoint", shown);
    hidden->SetAnchoredPosition({480.0f, 0.0f});
    handler.buyRocketButtonShownPoint = shown;
    handler.buyRocketButtonHiddenPoint = hidden->transform();
}

}  // namespace

// Reads the scene's references from refs and writes the new handler back into
// refs.gameplayHandler. The references are copied once, so the parts the handler needs have to be
// in refs before this call.
void LevelGameplayBuilder::Build(LevelSceneReferences& refs, int defaultPlaneTier) {
    GameObject* go = GameObject::Create("GameplayHandler");
    auto* handler = go->AddComponent<GameplayHandler>();
    refs.gameplayHandler = handler;
    handler->rightSlingshotPoleSlingshotConnectionParent = refs.rightSlingshotPoleSlingshotConnectionParent;
    handler->leftSlingshotPoleSlingshotConnectionParent = refs.leftSlingshotPoleSlingshotConnectionParent;
    handler->slingshotPolesParent = refs.slingshotPolesParent;
    handler->createPlanePoint = refs.createPlanePoint;
    handler->finishLine = refs.finishLineComponent;
    handler->alternativeFinishLine = refs.alternativeFinishLineComponent;
    handler->bestDistanceWall = refs.bestDistanceWall;
    // The link goes both ways: the boost buttons' canvas gets the handler here, and further down
    // the handler takes its rocket buttons from that canvas.
    if (BoostButtonsCanvas* boost = refs.boostButtonsCanvas.get()) boost->gameplayHandler = handler;
    handler->levelPrewarmHandler = refs.levelPrewarmHandler;
    handler->dynamicDifficultySystem = refs.dynamicDifficultySystem;
    // Without a description the plane tiers and deckTop keep the values the handler was created
    // with.
    if (refs.description) {
        handler->planeTierTemplates = refs.description->planeTiers;
        // The platform stands on the launch hill, so the two heights add up: a hill of 30 and a
        // platform of 2 give a deck top of 32.
        handler->deckTop =
            refs.description->terrain.launchHillHeight + refs.description->launchPlatform.height;
    }
    handler->defaultPlaneTier = defaultPlaneTier;
    handler->flagPoleTemplate = Engine::Template(Pickups::PickupTemplates::kFlagPole);
    handler->newRecordConfettiExplosionParticleSystemTemplate =
        Engine::Template(Pickups::CelebrationTemplates::kNewRecordConfetti);
    handler->currencyBurstTemplate = Engine::Template(Pickups::CelebrationTemplates::kCurrencyBurst);
    handler->newRecordLabelTemplate = Engine::Template(Pickups::CelebrationTemplates::kNewRecordLabel);
    handler->onReachedFinishLineParticleSystemTemplate =
        Engine::Template(Pickups::CelebrationTemplates::kFinishLineBurst);
    handler->floatingUseRocketButtonBehavior =
        InBoostButtons<UI::Buttons::UseRocketButton::FloatingUseRocketButtonBehavior>(refs);
    // The rocket offer of the layout in use, as its position setter picks it.
    if (auto* setter = InBoostButtons<UI::PositionSetters::BuyRocketButtonPivotPositionSetter>(refs))
        handler->buyRocketButton = setter->GetCurrentButton();
    // Tested through the handler's field, which also covers a missing position setter or one
    // without a current button; no slide points are made then.
    if (auto* rocket = handler->buyRocketButton.get()) PlaceRocketOfferPoints(*handler, rocket->transform());
    handler->defaultSlingshotConnectionTemplate =
        Engine::Template(Boot::ProgressionManagersBuilder::RopeTemplates[0]);
    handler->planeDragHandler = refs.planeDragHandler;
    handler->gameplayCameraController = refs.gameplayCameraController;
    handler->mainCamera = refs.mainCamera;
    handler->coinsCurrencyCounter = refs.coinsCounter;
    handler->gemCurrencyCounter = refs.gemsCounter;
    handler->skipitsCurrencyCounter = refs.skipitsCounter;
    handler->planeTicketsCurrencyCounter = refs.planeTicketsCounter;
    handler->vipController = refs.vipController;
    handler->openVIPButton = refs.openVIPButton;

    // The buttons and touch areas on the canvases below get their input through the event system.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The touch areas get a canvas apart from the LevelCanvas widgets, so which of the two lies in
    // front is settled by the two sorting order constants and not by the order of creation.
    BuildGameplayCanvas(*handler, refs.planeDragHandler.get());
    BuildEngineTierUpgradeCamera(*handler, refs.createPlanePoint.get());
    GameObject* canvas = MakeCanvas("LevelCanvas", LevelCanvasSortingOrder);
    // Has to come before BuildFlightWidgets, which looks for the income card in the upgrades panel
    // made here.
    BuildHud(*handler, canvas->transform());
    BuildFlightWidgets(*handler, canvas->transform());
    // The crash line reads these two: handed over, not searched for in the whole scene.
    if (Engine::UI::Canvas* screens = refs.screensCanvas.get())
        if (auto* hud = screens->GetComponent<UI::Others::HUD>()) {
            // distanceCounterLabel is set in BuildFlightWidgets, so this cannot move above that
            // call. A scene without a screens canvas, or without a HUD on it, skips the handover.
            hud->distanceCounterLabel = handler->distanceCounterLabel;
            hud->coinsCounter = refs.coinsCounter;
        }
    BuildDoubleIncome(*handler, canvas->transform());
    Screens::AfterCrashPanelBuilder::Build(*handler, canvas->transform());
    Screens::LevelCompletePopupBuilder::Build(*handler, canvas->transform());
    Screens::PowerLaunchBuilder::Build(*handler, canvas->transform());
    // Takes the HUD's transform besides the canvas, so BuildHud must have filled HUDCanvasGroup by
    // now.
    LiveOps::PilotShopBuilder::Build(*handler, canvas->transform(), handler->HUDCanvasGroup->transform());
    // Kept last, when the handler's references are copied and the canvases are built.
    Automation::ScriptedPlayer::EnsureRunning();
}

}  // namespace Game::Content::Levels
