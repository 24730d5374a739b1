/*
 * Builds the event panel shown at a level's end: one canvas whose backdrop holds a win layout with
 * a chest and rewards, and a lose layout with retry and leave buttons. A single panel component
 * sits on the canvas, receives pointers to the parts it drives, and gets the button clicks.
 * Everything starts concealed, through an inactive backdrop and zero alpha, so revealing it is up
 * to that component. Build adds the ties to a level, while BuildPanel needs no level at all.
 */
#include "Game/Content/Meta/LevelEndEventBuilder.h"

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Meta/MetaWidgets.h"
#include "Game/Content/Meta/UniversesMapBuilder.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/Others/LevelEndEventCollectables.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace Game::Content::Meta {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::CanvasGroup;
using W = Screens::ScreenWidgets;
using Panel = UI::Others::LevelEndEventCollectables;

const Color kGold(1.0f, 0.85f, 0.3f, 1.0f);
const Color kGreen(0.3f, 0.75f, 0.35f, 1.0f);
const Color kBlue(0.22f, 0.5f, 0.9f, 1.0f);

// Makes a labelled button that calls one member function of the panel. The function is passed as a
// member pointer, so the four text buttons share this code and differ only in place, colour, text
// key and action.
Engine::UI::Button* Action(const char* name, Engine::Transform* parent, Engine::Vector2 position, Color color,
                           const char* key, Panel* panel, void (Panel::*action)()) {
    Engine::UI::Button* b =
        W::Button(name, parent, W::At({0.5f, 0.5f}, position, {440, 150}, color, 48, "UI/RoundedRect"),
                  W::L(key), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 58));
    // The click goes through a Ref, so a button that outlives the panel finds null and does
    // nothing.
    Engine::Ref<Panel> ref(panel);
    b->onClick.Subscribe(b, [ref, action] {
        if (Panel* p = ref.get()) (p->*action)();
    });
    return b;
}

// Sets only the alpha. The group still accepts input by its own flags, which is why the claim and
// continue buttons are also made non-interactable where they are built.
CanvasGroup* HiddenGroup(GameObject* go) {
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    return group;
}

}  // namespace

UI::Others::LevelEndEventCollectables* LevelEndEventBuilder::BuildPanel() {
    // Has to come before rewardTemplate is set, because the bubble template named there is
    // registered by the map builder.
    UniversesMapBuilder::RegisterTemplates();
    GameObject* canvas = W::Canvas("LevelEndEvent", SortingOrder);
    auto* panel = canvas->AddComponent<Panel>();
    panel->rewardTemplate = Engine::Template(UniversesMapBuilder::BubbleTemplate);

    Engine::UI::Image* backdrop = W::Panel("Background", canvas->transform(),
                                           MetaWidgets::StretchElement(Color(0.05f, 0.06f, 0.16f, 0.92f)));
    // This group sits on the parent of both layouts, so its alpha fades the whole panel at once.
    // While it is invisible it must not take input or block what lies behind, hence the two flags.
    auto* background = backdrop->gameObject()->AddComponent<CanvasGroup>();
    background->SetAlpha(0.0f);
    background->SetInteractable(false);
    background->SetBlocksRaycasts(false);
    panel->background = background;
    Engine::Transform* root = backdrop->transform();

    // Win and lose layouts are both built under the backdrop and both left active. The panel gets
    // their roots as winPanel and losePanel.
    Engine::UI::RectTransform* winRoot = W::Stretch("Win", root);
    W::Label("Title", winRoot, W::At({0.5f, 1.0f}, {0, -300}, {1000, 120}, kGold, 84), W::L("Event.Won"));
    panel->desc = W::Label("Desc", winRoot, W::At({0.5f, 1.0f}, {0, -420}, {1000, 80}, Color::white(), 52),
                           W::L("Event.OpenChest"));
    // Has no caption; its look comes from its own image plus the lid and lock below.
    Engine::UI::Button* chest = W::Button(
        "Chest", winRoot,
        W::At({0.5f, 0.5f}, {0, 220}, {360, 300}, Color(0.62f, 0.36f, 0.16f, 1), 48, "UI/RoundedRect"), "",
        W::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    // The lid and lock are decoration, so they are taken out of hit testing and the chest's own
    // image receives the pointer.
    W::Panel("Lid", chest->transform(),
             W::At({0.5f, 1.0f}, {0, -40}, {400, 90}, Color(0.78f, 0.47f, 0.2f, 1), 48, "UI/RoundedRect"))
        ->raycastTarget = false;
    W::Panel("Lock", chest->transform(), W::At({0.5f, 0.5f}, {0, -10}, {90, 90}, kGold, 48, "UI/Circle"))
        ->raycastTarget = false;
    // Not clickable at first, so OpenChest cannot be triggered by a press until the button is
    // enabled.
    chest->SetInteractable(false);
    // Placed on the chest object, so the lid and lock, being its children, move along with it.
    panel->animator = chest->gameObject()->AddComponent<Engine::Animator>();
    panel->button = chest;
    Engine::Ref<Panel> ref(panel);
    chest->onClick.Subscribe(chest, [ref] {
        if (Panel* p = ref.get()) p->OpenChest();
    });

    Engine::UI::RectTransform* rows = W::Rect("Rewards", winRoot, W::At({0.5f, 0.5f}, {0, -200}, {400, 460}));
    // Stacks reward bubbles downward from the top centre. Size control is off, so each bubble
    // keeps the size its template gives it.
    auto* column = rows->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    panel->rewardContainer = HiddenGroup(rows->gameObject());

    // Claim and continue occupy the same spot at y = -640, so only one of them should be visible
    // at a time. Both start transparent and non-interactable, and each has its own group so they
    // can be faded separately.
    Engine::UI::Button* claim =
        Action("ClaimButton", winRoot, {0, -640}, kGreen, "Chest.Claim", panel, &Panel::ClaimFunc);
    claim->SetInteractable(false);
    panel->claimButton = claim;
    panel->claimButtonCanvasGroup = HiddenGroup(claim->gameObject());
    Engine::UI::Button* leave =
        Action("ContinueButton", winRoot, {0, -640}, kBlue, "Continue", panel, &Panel::ExitEvent);
    leave->SetInteractable(false);
    panel->continueButton = leave;
    panel->continueButtonCanvasGroup = HiddenGroup(leave->gameObject());
    panel->winPanel = winRoot->gameObject();

    // Its buttons have no hidden groups and stay interactable; what holds them back is the
    // backdrop's group and inactive state. They are 150 high and 190 apart, which leaves a gap of
    // 40.
    Engine::UI::RectTransform* loseRoot = W::Stretch("Lose", root);
    W::Label("Title", loseRoot, W::At({0.5f, 0.5f}, {0, 300}, {1000, 120}, kGold, 80), W::L("Event.Lost"));
    W::Label("Desc", loseRoot, W::At({0.5f, 0.5f}, {0, 170}, {1000, 80}, Color::white(), 50),
             W::L("Event.LostHint"));
    Action("RetryButton", loseRoot, {0, -60}, kGreen, "Event.Retry", panel, &Panel::RestartEvent);
    Action("LeaveButton", loseRoot, {0, -250}, kBlue, "Event.Leave", panel, &Panel::ExitEvent);
    panel->losePanel = loseRoot->gameObject();

    // Only the backdrop is deactivated. The canvas and the panel component on it stay active, so
    // the component can still be called and can switch the backdrop on.
    backdrop->gameObject()->SetActive(false);
    return panel;
}

// Each reference is optional. Without a gameplay handler the panel is still built and returned,
// but it is not attached to a level.
UI::Others::LevelEndEventCollectables* LevelEndEventBuilder::Build(Levels::LevelSceneReferences& references) {
    Panel* panel = BuildPanel();
    if (auto* handler = references.gameplayHandler.get()) handler->levelEndEvent = panel;
    // The sprite changer is added only when the counter has a CoinsIcon child with an Image, so it
    // is given a real image to change.
    if (auto* coins = references.coinsCounter.get())
        if (Engine::Transform* icon = coins->transform()->Find("CoinsIcon"))
            if (auto* image = icon->gameObject()->GetComponent<Engine::UI::Image>())
                icon->gameObject()->AddComponent<UI::Others::LiveEventCoinSpriteChanger>()->SpriteToChange =
                    image;
    return panel;
}

}  // namespace Game::Content::Meta
