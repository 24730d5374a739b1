/*
 * Builds popup screens as inactive templates under a given root and registers them in the UI
 * framework's layer settings. Each build function makes a root, adds the popup component, wires
 * any widgets it needs into its fields and returns a ScreenInfo that refers to that component.
 * AddScreens collects the results: the three touch-through hints go into a new layer of their own,
 * the others into existing layers found by name. The settings should therefore already hold those
 * layers when it is called.
 */
#include "Game/Content/Tutorials/ToolsScreensBuilder.h"

#include <string>

#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Tutorials/TutorialWidgets.h"
#include "Game/UI/Buttons/Others/PurchaseIAPProductButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Handlers/Others/PurchaseLoadingCanvasHandler.h"
#include "Game/UI/Popups/NoAdsPopup.h"
#include "Game/UI/Popups/UnlockWings/UnlockWingsPopup.h"
#include "Game/UI/SystemPopups/PurchaseLoadingOverlay.h"
#include "Halvorn/UIFramework/UISettings.h"
#include "UI/Popups/Tutorials/TutorialDragToLaunchPopup.h"
#include "UI/Popups/Tutorials/TutorialJoystickPopup.h"
#include "UI/Popups/Tutorials/TutorialPointerPopup.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Tutorials {

using Engine::Color;
using Halvorn::UIFramework::LayerInfo;
using Halvorn::UIFramework::LayerType;
using Halvorn::UIFramework::ScreenInfo;
using W = Screens::ScreenWidgets;

namespace {

const Color kInk(0.15f, 0.15f, 0.22f, 1.0f);
const Color kGreen(0.3f, 0.75f, 0.35f, 1.0f);
const Color kGrey(0.55f, 0.55f, 0.6f, 1.0f);
const Color kPurple(0.45f, 0.25f, 0.75f, 1.0f);

// Switches the root off before the callers add the popup component and widgets, so a template is
// never active while half built.
Engine::UI::RectTransform* ScreenRoot(const char* name, Engine::GameObject* templatesRoot) {
    Engine::UI::RectTransform* rt = W::Stretch(name, templatesRoot->transform());
    rt->gameObject()->SetActive(false);
    return rt;
}

/// A hint screen lets every touch through to the game.
void PassTouches(Engine::UI::RectTransform* root) {
    // One group on the root also covers children added later, so it can be set up before the
    // widgets exist.
    auto* group = root->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
}

// The hand is a child of the pivot, so moving highlightPivot carries the hand along, while
// pointerGraphic refers to the hand alone.
ScreenInfo BuildPointer(Engine::GameObject* templatesRoot) {
    using ::UI::Popups::Tutorials::TutorialPointerPopup;
    Engine::UI::RectTransform* root = ScreenRoot("TutorialPointerPopup", templatesRoot);
    PassTouches(root);
    auto* popup = root->gameObject()->AddComponent<TutorialPointerPopup>();
    Engine::UI::RectTransform* pivot = W::Rect("HighlightPivot", root, W::At({0.5f, 0.5f}, {0, 0}, {10, 10}));
    popup->highlightPivot = pivot;
    // The hand hangs below the pivot, its fingertip on the card's point.
    Engine::UI::RectTransform* hand = TutorialWidgets::Hand("PointerHand", pivot, 170.0f);
    hand->SetAnchoredPosition({0, 0});
    hand->SetLocalEulerAngles({0, 0, 180});
    popup->pointerGraphic = hand;
    return ScreenInfo{popup, false, false, false};
}

ScreenInfo BuildDragToLaunch(Engine::GameObject* templatesRoot) {
    using ::UI::Popups::Tutorials::TutorialDragToLaunchPopup;
    Engine::UI::RectTransform* root = ScreenRoot("TutorialDragToLaunchPopup", templatesRoot);
    PassTouches(root);
    auto* popup = root->gameObject()->AddComponent<TutorialDragToLaunchPopup>();
    Engine::UI::RectTransform* area = W::Stretch("HandArea", root);
    popup->handSpriteRect = TutorialWidgets::Hand("DragHand", area, 190.0f);
    // Yellow on the yellow deck reads only on a dark strip with a dark rim.
    Engine::UI::Image* backing =
        W::Panel("DragToLaunchBacking", root,
                 W::At({0.5f, 0.5f}, {0, -720.0f}, {940, 150}, Engine::Color(0.12f, 0.08f, 0.04f, 0.6f),
                       60.0f, "UI/RoundedRect"));
    backing->raycastTarget = false;
    // Made after the backing so that it is drawn over it. Both sit at y -720 and have to be moved
    // together, or the text leaves its dark strip.
    Engine::UI::Text* text =
        TutorialWidgets::Hint("DragToLaunchText", root, -720.0f, W::L("Tutorial.DragToLaunch"));
    text->outlineColor = Engine::Color(0.23f, 0.14f, 0.04f, 1.0f);
    text->shadowColor = Engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    popup->dragTextRectTransform = text->rectTransform();
    popup->dragAnimationDistance = 360;
    popup->handTweenDuration = 1.3f;
    return ScreenInfo{popup, false, false, false};
}

// The ring, arrows and hand are laid out around one point, y -420, and the popup component is
// given no references to them. Moving the group means changing that number for the ring, the hand
// and the side arrows, and shifting the up and down arrows by the same amount.
ScreenInfo BuildJoystick(Engine::GameObject* templatesRoot) {
    using ::UI::Popups::Tutorials::TutorialJoystickPopup;
    Engine::UI::RectTransform* root = ScreenRoot("TutorialJoystickPopup", templatesRoot);
    PassTouches(root);
    auto* popup = root->gameObject()->AddComponent<TutorialJoystickPopup>();
    // A ring where the thumb goes, arrows both ways and the text.
    Engine::UI::Image* ring =
        W::Panel("JoystickRing", root,
                 W::At({0.5f, 0.5f}, {0, -420}, {300, 300}, Color(1, 1, 1, 0.6f), 48, "UI/Ring"));
    ring->raycastTarget = false;
    for (const char* arrow : {"UI/ArrowLeft", "UI/ArrowRight", "UI/ArrowUp", "UI/ArrowDown"}) {
        // Skips the three characters of "UI/", so "UI/ArrowLeft" names its object
        // "JoystickArrowLeft".
        const std::string name = std::string("Joystick") + (arrow + 3);
        // Index 8 is the first letter after "UI/Arrow", which tells the four directions apart; a
        // path with another prefix would break this. Each arrow lands 230 from the ring's centre:
        // left at (-230, -420), up at (0, -190), down at (0, -650). With a ring radius of 150 and
        // an arrow half-size of 55, a gap of 25 remains.
        const float x = arrow[8] == 'L' ? -230.0f : (arrow[8] == 'R' ? 230.0f : 0.0f);
        const float y = arrow[8] == 'U' ? -190.0f : (arrow[8] == 'D' ? -650.0f : -420.0f);
        W::Panel(name, root, W::At({0.5f, 0.5f}, {x, y}, {110, 110}, Color(1, 0.85f, 0.2f, 1), 48, arrow))
            ->raycastTarget = false;
    }
    Engine::UI::RectTransform* hand = TutorialWidgets::Hand("JoystickHand", root, 170.0f);
    // Anchored to the centre like the ring, so that the same y of -420 refers to the same point.
    hand->SetAnchorMin({0.5f, 0.5f});
    hand->SetAnchorMax({0.5f, 0.5f});
    hand->SetAnchoredPosition({0, -420});
    TutorialWidgets::Hint("JoystickText", root, -120.0f, W::L("Tutorial.Steer"));
    return ScreenInfo{popup, false, false, false};
}

// Does not call PassTouches, unlike the hints, because its buttons have to receive touches.
ScreenInfo BuildUnlockWings(Engine::GameObject* templatesRoot) {
    using Game::UI::Popups::UnlockWings::UnlockWingsPopup;
    Engine::UI::RectTransform* root = ScreenRoot("UnlockWingsPopup", templatesRoot);
    auto* popup = root->gameObject()->AddComponent<UnlockWingsPopup>();
    Engine::Transform* panel = W::PopupPanel(root, "UnlockWingsPanel", W::L("UnlockWings.Title"), {880, 900});
    W::Panel("UnlockWingsIcon", panel,
             W::At({0.5f, 0.5f}, {0, 150}, {260, 260}, Color(1, 0.8f, 0.25f, 1), 48, "Game/Wings"))
        ->raycastTarget = false;
    W::Label("UnlockWingsBody", panel, W::At({0.5f, 0.5f}, {0, -40}, {780, 120}, kInk, 46),
             W::L("UnlockWings.Body"))
        ->outlineWidth = 0.0f;
    Engine::UI::Button* watch =
        W::PopupButton("UnlockWingsWatchButton", panel, {0, -200}, W::L("UnlockWings.Watch"), kPurple);
    // The popup is given this component rather than the plain button, whereas closeButton takes
    // the button itself.
    auto* rv = watch->gameObject()->AddComponent<Game::UI::Buttons::Others::RVButton>();
    rv->button = watch;
    rv->rvType = "getWings";
    rv->canUseSkipits = true;
    popup->rvButton = rv;
    popup->closeButton =
        W::PopupButton("UnlockWingsCloseButton", panel, {0, -350}, W::L("Common.Close"), kGrey);
    return ScreenInfo{popup, false, false, false};
}

ScreenInfo BuildNoAds(Engine::GameObject* templatesRoot) {
    using Game::UI::Popups::NoAdsPopup;
    Engine::UI::RectTransform* root = ScreenRoot("NoAdsPopup", templatesRoot);
    auto* popup = root->gameObject()->AddComponent<NoAdsPopup>();
    Engine::Transform* panel = W::PopupPanel(root, "NoAdsPanel", W::L("NoAds.Title"), {880, 800});
    W::Label("NoAdsBody", panel, W::At({0.5f, 0.5f}, {0, 80}, {780, 120}, kInk, 46), W::L("NoAds.Body"))
        ->outlineWidth = 0.0f;
    // The buy button carries its own purchase component, so the popup needs no reference to it and
    // is only given the close button.
    ToolsScreensBuilder::AddProductButton(panel, "NoAdsBuyButton", {0, -120}, "noads", W::L("NoAds.Buy"));
    popup->closeButton = W::PopupButton("NoAdsCloseButton", panel, {0, -280}, W::L("Common.Close"), kGrey);
    // The flags are positional and differ from those of the wings popup. Reordering the fields of
    // ScreenInfo would silently change their meaning in every build function here.
    return ScreenInfo{popup, true, false, true};
}

// Has no close button and hands no widgets to the component, so nothing built here lets the player
// dismiss it.
ScreenInfo BuildPurchaseOverlay(Engine::GameObject* templatesRoot) {
    using Game::UI::SystemPopups::PurchaseLoadingOverlay;
    Engine::UI::RectTransform* root = ScreenRoot("PurchaseLoadingOverlay", templatesRoot);
    auto* overlay = root->gameObject()->AddComponent<PurchaseLoadingOverlay>();
    Engine::UI::RectTransform* cover = W::Stretch("Cover", root);
    // Dims the screen behind at alpha 0.6, and is made before the text so that the text is drawn
    // on top. Its raycast target is not cleared, unlike that of the hint graphics.
    cover->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    W::Label("PurchaseWaitText", root, W::At({0.5f, 0.5f}, {0, 0}, {900, 120}, Color::white(), 64),
             W::L("Purchase.Wait"));
    return ScreenInfo{overlay, true, false, false};
}

LayerInfo* FindLayer(Halvorn::UIFramework::UISettings& settings, const std::string& name) {
    for (LayerInfo& layer : settings.layers)
        if (layer.Name == name) return &layer;
    return nullptr;
}

}  // namespace

void ToolsScreensBuilder::AddHandlers(Engine::GameObject* managersRoot) {
    Engine::GameObject::Create("PurchaseLoadingCanvasHandler", managersRoot->transform())
        ->AddComponent<Game::UI::Handlers::Others::PurchaseLoadingCanvasHandler>();
}

// Takes only the suffix of the product id, such as "noads", and leaves it to the button component
// to use it. The price label takes its name from the button, so "NoAdsBuyButton" gets
// "NoAdsBuyButtonPrice", and it stays empty until a price is set.
void ToolsScreensBuilder::AddProductButton(Engine::Transform* parent, const std::string& name,
                                           Engine::Vector2 position, const std::string& productIdSuffix,
                                           const std::string& label) {
    Engine::UI::Button* button = W::PopupButton(name, parent, position, label, kGreen);
    auto* product = button->gameObject()->AddComponent<Game::UI::Buttons::Others::PurchaseIAPProductButton>();
    product->productIdSuffix = productIdSuffix;
    product->button = button;
    // The price under the label, once the store knows it.
    product->priceText = W::Label(name + "Price", button->transform(),
                                  W::At({0.5f, 0.0f}, {0, 4}, {600, 40}, Color::white(), 30), "");
}

// Adds without checking for earlier entries, so a second call on the same settings would register
// every screen twice.
void ToolsScreensBuilder::AddScreens(Halvorn::UIFramework::UISettings& settings,
                                     Engine::GameObject* templatesRoot) {
    LayerInfo tutorials{
        TutorialsLayer,
        LayerType::Panel,
        {BuildPointer(templatesRoot), BuildDragToLaunch(templatesRoot), BuildJoystick(templatesRoot)}};
    // Above the popups, below the toasts.
    auto at = settings.layers.end();
    // Without a "Toasts" layer the position stays at the end and the tutorials become the last
    // layer. With Popups, Toasts the result is Popups, tutorials, Toasts. The loop does not stop
    // at a match, so the last one would count if there were several.
    for (auto it = settings.layers.begin(); it != settings.layers.end(); ++it)
        if (it->Name == "Toasts") at = it;
    // Has to come before the FindLayer calls below, since inserting can invalidate pointers to
    // layers.
    settings.layers.insert(at, std::move(tutorials));
    // If the layer is missing, its screens are skipped without a message, and their templates are
    // not built either.
    if (LayerInfo* popups = FindLayer(settings, "Popups")) {
        popups->Screens.push_back(BuildUnlockWings(templatesRoot));
        popups->Screens.push_back(BuildNoAds(templatesRoot));
    }
    // Looked up separately, so a missing popup layer does not keep the purchase overlay from being
    // registered.
    if (LayerInfo* system = FindLayer(settings, "SystemPopups"))
        system->Screens.push_back(BuildPurchaseOverlay(templatesRoot));
}

}  // namespace Game::Content::Tutorials
