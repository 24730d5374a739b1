/*
 * Builds the universes map, the chest reward screen and the buttons on the upgrade screen that
 * lead to them or back from a VIP level. The repeated pieces (pages, level windows, markers,
 * bubbles, unlock burst) are factories registered by name, and the map and chest hold templates
 * looked up by those names. Build therefore registers first, then makes both canvases, and finally
 * links them to the gameplay handler if there is one. Both screens start hidden, the map through
 * its canvas group and the chest through an inactive window.
 */
#include "Game/Content/Meta/UniversesMapBuilder.h"

#include <string>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Meta/MetaWidgets.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/Buttons/Others/UniversesMapButtons.h"
#include "Game/UI/Canvases/UniversesCanvas.h"
#include "Game/UI/Handlers/UniversesABHandler.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "Game/UI/Others/ChestRewardObjectView.h"
#include "Game/UI/Others/LevelWindow.h"
#include "Game/UI/Others/UniverseMarker.h"
#include "Game/UI/Others/UniverseMarkersLine.h"
#include "Game/UI/Others/UniversesCanvasUniverse.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace Game::Content::Meta {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::UI::CanvasGroup;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using W = Screens::ScreenWidgets;
using M = MetaWidgets;

const Color kFace(0.2f, 0.42f, 0.85f, 1.0f);
const Color kDepth(0.1f, 0.2f, 0.45f, 1.0f);
const Color kGold(1.0f, 0.85f, 0.3f, 1.0f);
const Color kGreen(0.3f, 0.75f, 0.35f, 1.0f);
const Color kBadge(0.22f, 0.78f, 0.3f, 1.0f);

// ---- templates ------------------------------------------------------------------------------------

GameObject* BuildWindow(bool layout1) {
    // One function makes both window layouts. They share the card, texts and locked or unlocked
    // groups, and layout1 adds the progress parts at the end.
    GameObject* root = GameObject::Create(layout1 ? "LevelWindow2" : "LevelWindow");
    auto* rt = root->AddComponent<RectTransform>();
    rt->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {900, 300});
    auto* window = root->AddComponent<UI::Others::LevelWindow>();
    // Depth and face have the same size but sit 20 units apart in height, -14 against 6. The face
    // is made second and covers the rest, leaving a 20-unit darker lip along the bottom.
    window->depthImage =
        W::Panel("Depth", rt, W::At({0.5f, 0.5f}, {0, -14}, {900, 290}, kDepth, 48, "UI/RoundedRect"));
    window->faceImage =
        W::Panel("Face", rt, W::At({0.5f, 0.5f}, {0, 6}, {900, 290}, kFace, 48, "UI/RoundedRect"));
    // The artwork takes no raycasts, so a press or drag reaches what lies behind it, such as the
    // page's clear hit image or the button the window is shown on.
    window->depthImage->raycastTarget = false;
    window->faceImage->raycastTarget = false;
    window->planeImage =
        W::Panel("Plane", rt, W::At({0.0f, 0.5f}, {170, 10}, {220, 220}, Color::white(), 48, "Game/Plane"));
    window->planeImage->raycastTarget = false;
    window->levelNumberText =
        W::Label("Number", rt, W::At({0.0f, 1.0f}, {70, -50}, {110, 80}, kGold, 56), "");
    window->planeNameText =
        W::Label("PlaneName", rt, W::At({0.5f, 0.5f}, {110, 70}, {560, 90}, Color::white(), 66), "");
    window->planeNameText->SetBold(true);
    // The unit label is a child of the number, so it moves and hides along with it.
    Text* speed = W::Label("Speed", rt, W::At({0.5f, 0.5f}, {60, -10}, {220, 70}, kGold, 52), "");
    window->speedText = speed;
    W::Label("SpeedUnit", speed->transform(), W::At({0.5f, 0.5f}, {180, 0}, {200, 60}, Color::white(), 40),
             W::L("Map.Speed"));

    // Everything shown only while the level is locked goes under this one object, so a single
    // switch covers the shade and the lock. The unlocked group below works the same way over the
    // same area.
    RectTransform* locked = W::Rect("Locked", rt, W::At({0.5f, 0.5f}, {0, 0}, {900, 300}));
    W::Panel("LockShade", locked,
             W::At({0.5f, 0.5f}, {0, 6}, {900, 290}, Color(0, 0, 0, 0.35f), 48, "UI/RoundedRect"))
        ->raycastTarget = false;
    W::Panel("Lock", locked, W::At({1.0f, 0.5f}, {-110, 0}, {120, 120}, Color::white(), 48, "Game/Lock"))
        ->raycastTarget = false;
    window->onLockedContent = {locked->gameObject()};
    RectTransform* unlocked = W::Rect("Unlocked", rt, W::At({0.5f, 0.5f}, {0, 0}, {900, 300}));
    // A white word on a bright pill with a dark lip: it stays readable on the upgrade screen,
    // where the window is shown at under half size over the blue face.
    W::Panel("ReachedLip", unlocked,
             W::At({1.0f, 0.0f}, {-165, 58}, {270, 96}, Color(0.1f, 0.4f, 0.15f, 1.0f), 48, "UI/RoundedRect"))
        ->raycastTarget = false;
    Image* badge = W::Panel("ReachedBadge", unlocked,
                            W::At({1.0f, 0.0f}, {-165, 64}, {270, 90}, kBadge, 48, "UI/RoundedRect"));
    badge->raycastTarget = false;
    Text* reached = W::FillLabel(badge->transform(), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 62),
                                 W::L("Map.Reached"));
    reached->SetBold(true);
    // Without wrapping the word has to stay on one line, so a long translation shrinks from 62
    // down to 36 at the least instead of breaking in two.
    reached->SetEnableWordWrapping(false);
    reached->SetFontSizeRange(36.0f, 62.0f);
    reached->SetEnableAutoSizing(true);
    window->onUnlockedContent = {unlocked->gameObject()};
    // A new window starts in its locked look: this group is off while the locked one is left
    // active.
    unlocked->gameObject()->SetActive(false);

    // Only this layout assigns progressBar, progressText, finishedObj, lineUp, chest and
    // planeLocked. In the plain window they keep their defaults, so code that handles both layouts
    // must check them.
    if (layout1) {
        RectTransform* barRoot = W::Rect("Progress", rt, W::At({0.5f, 0.0f}, {60, 50}, {560, 40}));
        W::Panel("Back", barRoot, W::At({0.5f, 0.5f}, {0, 0}, {560, 40}, Color(0, 0, 0, 0.4f)))
            ->raycastTarget = false;
        Image* fill = W::Panel("Fill", barRoot, W::At({0.5f, 0.5f}, {0, 0}, {560, 40}, kGold));
        fill->raycastTarget = false;
        // As a horizontally filled image the bar shows progress through its fill amount, and its
        // rectangle keeps the full 560 width.
        fill->SetType(Image::Type::Filled);
        fill->SetFillMethod(Image::FillMethod::Horizontal);
        window->progressBar = fill;
        window->progressText =
            W::Label("ProgressText", barRoot, W::At({0.5f, 0.5f}, {0, 0}, {300, 40}, Color::white(), 34), "");
        // The bar shows on the active window only (ToggleLocked moves the bar's own object).
        fill->transform()->SetParent(barRoot, false);
        Text* finished = W::Label("Finished", rt, W::At({1.0f, 0.5f}, {-130, 60}, {240, 70}, kGold, 56),
                                  W::L("Map.Finished"));
        finished->SetBold(true);
        window->finishedObj = finished->gameObject();
        // At 80 units high the line is twice the 40-unit spacing of the page's column, enough to
        // bridge the gap between two windows.
        window->lineUp = W::Panel("LineUp", rt, W::At({0.5f, 1.0f}, {0, 40}, {16, 80}, kGold))->gameObject();
        window->chest =
            W::Panel("Chest", rt,
                     W::At({1.0f, 1.0f}, {-60, -40}, {90, 90}, Color::white(), 48, "Game/CoinPile_4"))
                ->gameObject();
        // Same anchor, offset and size as the plane image, but in solid black and made later, so
        // it covers the plane exactly. Move or resize the two together.
        window->planeLocked =
            W::Panel("PlaneSilhouette", rt,
                     W::At({0.0f, 0.5f}, {170, 10}, {220, 220}, Color(0, 0, 0, 1), 48, "Game/Plane"))
                ->gameObject();
    }
    return root;
}

// The page's root is viewport, mask and drag surface in one, and only the Content child scrolls.
// Level windows belong under Content, which is handed out as levelWindowsParent.
GameObject* BuildPage() {
    GameObject* root = GameObject::Create("UniversesPage");
    auto* rt = root->AddComponent<RectTransform>();
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1080, 1240});
    auto* hit = root->AddComponent<Image>();
    // Fully transparent, yet still a raycast target, so a drag that starts in the gaps between
    // windows also scrolls the page.
    hit->SetColor(Color(0, 0, 0, 0));
    root->AddComponent<Engine::UI::RectMask2D>();
    auto* scroll = root->AddComponent<Engine::UI::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = Engine::UI::ScrollRect::MovementType::Clamped;
    GameObject* contentGo = GameObject::Create("Content", rt);
    auto* content = contentGo->AddComponent<RectTransform>();
    // Anchored and pivoted at the top edge, so the column grows downwards as windows are added.
    // The width follows the page, and 1240 is only the starting height until the fitter sets it.
    content->Set({0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 1240});
    auto* column = contentGo->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->SetSpacing(40.0f);
    column->SetPadding(Engine::UI::RectOffset(0, 0, 40, 40));
    column->SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    // The column only places its children and neither sizes nor stretches them, so each window
    // keeps its own 900 by 300.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    // Height follows the content: four windows need 4 * 300 + 3 * 40 + 80 of padding = 1400, which
    // leaves 160 to scroll in a 1240 page. Three need 1060 and fit without scrolling.
    contentGo->AddComponent<Engine::UI::ContentSizeFitter>()->SetVerticalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    scroll->SetViewport(rt);
    auto* page = root->AddComponent<UI::Others::UniversesCanvasUniverse>();
    page->levelWindowsParent = content->transform();
    page->scrollRect = scroll;
    return root;
}

// A marker carries two anchor points for its title, one for the small and one for the big look.
// The canvas group on the root fades circle, triangle and title together.
GameObject* BuildMarker() {
    GameObject* root = GameObject::Create("UniverseMarker");
    auto* rt = root->AddComponent<RectTransform>();
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 160});
    auto* marker = root->AddComponent<UI::Others::UniverseMarker>();
    marker->canvasGroup = root->AddComponent<CanvasGroup>();
    marker->circle =
        W::Panel("Circle", rt, W::At({0.5f, 0.5f}, {0, 30}, {50, 50}, Color::white(), 48, "UI/Circle"));
    marker->triangle = W::Panel("Triangle", rt, W::At({0.5f, 0.5f}, {0, -60}, {60, 30}, kGold))->gameObject();
    // The triangle is hidden by zero scale while its object stays active, so it appears by scaling
    // up, not by activation.
    marker->triangle->transform()->SetLocalScale(Engine::Vector3::zero());
    marker->smallUniverseTitleTextPoint =
        W::Rect("SmallTitlePoint", rt, W::At({0.5f, 0.5f}, {0, -20}, {0, 0}))->transform();
    marker->bigUniverseTitleTextPoint =
        W::Rect("BigTitlePoint", rt, W::At({0.5f, 0.5f}, {0, 10}, {0, 0}))->transform();
    // The title starts under the small point with no offset of its own, so its place comes
    // entirely from the point it hangs on.
    Text* title = W::Label("Title", marker->smallUniverseTitleTextPoint.get(),
                           W::At({0.5f, 0.5f}, {0, 0}, {300, 70}, Color::white(), 44), "");
    marker->universeTitleText = title;
    return root;
}

// Icon and amount share the root's canvas group and so fade as one. The coin is just the starting
// picture, and the amount starts empty.
GameObject* BuildBubble() {
    GameObject* root = GameObject::Create("ChestRewardBubble");
    auto* rt = root->AddComponent<RectTransform>();
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 140});
    auto* view = root->AddComponent<UI::Others::ChestRewardObjectView>();
    view->canvasGroup = root->AddComponent<CanvasGroup>();
    view->icon =
        W::Panel("Icon", rt, W::At({0.0f, 0.5f}, {70, 0}, {120, 120}, Color::white(), 48, "Game/Coin"));
    view->amountText = W::Label("Amount", rt, W::At({0.5f, 0.5f}, {60, 0}, {240, 100}, kGold, 64), "");
    return root;
}

// A one-shot effect: the steady rate is zero, so all particles come from the burst at time 0.
// Their lifetime equals the 0.8 duration, so both end together.
GameObject* BuildUnlockBurst() {
    GameObject* root = GameObject::Create("LevelUnlockBurst");
    auto* particles = root->AddComponent<Engine::ParticleSystem>();
    auto& main = particles->main();
    main.looping = false;
    main.duration = 0.8f;
    main.startLifetime = 0.8f;
    main.startSpeed = 6.0f;
    main.startSize = 0.3f;
    main.startColor = kGold;
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {Engine::ParticleBurst{0.0f, 30, 1, 0.01f}};
    return root;
}

// ---- scene parts ----------------------------------------------------------------------------------

}  // namespace

UI::Canvases::UniversesCanvas* UniversesMapBuilder::BuildMap() {
    GameObject* canvas = W::Canvas("UniversesCanvas", UniversesMapBuilder::MapSortingOrder);
    auto* map = canvas->AddComponent<UI::Canvases::UniversesCanvas>();
    auto* group = canvas->AddComponent<CanvasGroup>();
    // The map is built with its level but starts closed. Zero alpha alone would leave an invisible
    // sheet catching presses, so interaction and raycast blocking are turned off too; opening the
    // map has to restore all three.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    map->canvasGroup = group;
    Transform* root = canvas->transform();
    W::Panel("Backdrop", root, M::StretchElement(Color(0.06f, 0.1f, 0.22f, 0.97f)));
    map->currentUniverseTitle =
        W::Label("Title", root, W::At({0.5f, 1.0f}, {0, -90}, {900, 110}, kGold, 80), "");

    // Markers: the page in view in the middle, neighbours beside it, the rest faded at the edges.
    RectTransform* line = W::Rect("UniverseMarkersLine", root, W::At({0.5f, 1.0f}, {0, -240}, {1080, 160}));
    auto* markers = line->gameObject()->AddComponent<UI::Others::UniverseMarkersLine>();
    // The stops are 360 apart. The middle three lie within the 1080-wide line, while the fade
    // stops at 720 lie beyond its half width of 540.
    const float xs[5] = {-720, -360, 0, 360, 720};
    const char* names[5] = {"LeftFade", "Previous", "Current", "Next", "RightFade"};
    // Pointers to the fields let one loop fill all five. The order must match xs and names, since
    // the shared index is all that ties them together.
    Engine::Ref<Transform>* points[5] = {&markers->leftFadeUniversePoint, &markers->previousUniversePoint,
                                         &markers->currentUniversePoint, &markers->nextUniversePoint,
                                         &markers->rightFadeUniversePoint};
    for (int i = 0; i < 5; ++i)
        *points[i] = W::Rect(names[i], line, W::At({0.5f, 0.5f}, {xs[i], 0}, {0, 0}))->transform();
    // The name has to be one that RegisterTemplates adds, which is why Build calls that before
    // BuildMap.
    markers->universeMarkerTemplate = Engine::Template(UniversesMapBuilder::MarkerTemplate);
    map->universeMarkersLine = markers;

    RectTransform* pages = W::Rect("Universes", root, W::At({0.5f, 0.5f}, {0, 0}, {0, 1920}));
    map->universesParent = pages->transform();
    // Equal to the page width set in BuildPage, so neighbouring pages meet edge to edge. Change
    // both together.
    map->pageSpacing = 1080.0f;
    map->universeCanvasUniverseTemplate = Engine::Template(UniversesMapBuilder::PageTemplate);
    map->onUnlockedLevelWindowUIParticleTemplate = Engine::Template(UniversesMapBuilder::UnlockBurstTemplate);

    Engine::UI::Button* back =
        W::Button("BackButton", root, W::At({0.5f, 0.0f}, {0, 130}, {420, 140}, kGreen, 48, "UI/RoundedRect"),
                  W::L("Map.Back"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 60));
    back->gameObject()->AddComponent<UI::Buttons::Others::UniversesCanvasBackButton>()->button = back;
    map->universesCanvasBackButton = back->gameObject();
    // Layout hints: layout 1 explains the bar on the active level.
    auto* ab = canvas->AddComponent<UI::Handlers::UniversesABHandler>();
    // Both hints are placed at the same spot, so the two must not be visible at once.
    ab->layout0 = W::Label("Hint0", root, W::At({0.5f, 0.0f}, {0, 260}, {900, 60}, Color(1, 1, 1, 0.7f), 40),
                           W::L("Map.Hint"))
                      ->gameObject();
    ab->layout1 = W::Label("Hint1", root, W::At({0.5f, 0.0f}, {0, 260}, {900, 60}, Color(1, 1, 1, 0.7f), 40),
                           W::L("Map.HintProgress"))
                      ->gameObject();
    return map;
}

UI::Others::ChestRewardController* UniversesMapBuilder::BuildChest() {
    GameObject* canvas = W::Canvas("ChestReward", UniversesMapBuilder::ChestSortingOrder);
    RectTransform* holder = W::Rect("Chest", canvas->transform(), W::At({0.5f, 0.5f}, {0, -100}, {0, 0}));
    // The controller sits on the holder, outside the window that gets switched off, so its own
    // object stays active while the chest is closed.
    auto* chest = holder->gameObject()->AddComponent<UI::Others::ChestRewardController>();
    RectTransform* window = W::Stretch("Window", canvas->transform());
    // The window is created after the holder but moved to the front of the child list, so it is
    // drawn first and anything under the holder appears above the dim layer.
    window->transform()->SetSiblingIndex(0);
    W::Panel("Dim", window, M::StretchElement(Color(0, 0, 0, 0.7f)));
    W::Panel("Box", window,
             W::At({0.5f, 0.5f}, {0, -100}, {360, 240}, Color(0.6f, 0.35f, 0.15f, 1), 48, "UI/RoundedRect"))
        ->raycastTarget = false;
    W::Panel("Lid", window,
             W::At({0.5f, 0.5f}, {0, 50}, {400, 90}, Color(0.75f, 0.45f, 0.2f, 1), 48, "UI/RoundedRect"))
        ->raycastTarget = false;
    W::Label("Title", window, W::At({0.5f, 0.5f}, {0, 560}, {900, 110}, kGold, 84), W::L("Chest.Title"));
    RectTransform* rows = W::Rect("Rows", window, W::At({0.5f, 0.5f}, {0, -420}, {900, 300}));
    // This group covers the four rows only. The claim button gets its own further down, so rewards
    // and button can fade separately.
    chest->rewardContainer = rows->gameObject()->AddComponent<CanvasGroup>();
    // One reward column: its name and icon, its horizontal place, and the controller field that
    // receives the amount label.
    struct Row {
        const char* name;
        const char* icon;
        float x;
        Engine::Ref<Text>* text;
    };
    // Columns are 220 apart and 200 wide, leaving 20 between them. A new currency needs a field on
    // the controller and fresh x values, as these four already take up 860 of the 900 width.
    Row list[4] = {{"Coins", "Game/Coin", -330, &chest->coinsText},
                   {"Gems", "Game/Gem", -110, &chest->gemsText},
                   {"Skipits", "Game/Skipit", 110, &chest->skipitsText},
                   {"Tickets", "Game/Ticket", 330, &chest->ticketsText}};
    for (const Row& row : list) {
        RectTransform* r =
            W::Rect(std::string(row.name) + "Row", rows, W::At({0.5f, 0.5f}, {row.x, 0}, {200, 220}));
        W::Panel("Icon", r, W::At({0.5f, 0.5f}, {0, 40}, {120, 120}, Color::white(), 48, row.icon))
            ->raycastTarget = false;
        *row.text = W::Label("Amount", r, W::At({0.5f, 0.5f}, {0, -70}, {200, 70}, kGold, 56), "");
    }
    Engine::UI::Button* claim = W::Button(
        "ClaimButton", window, W::At({0.5f, 0.0f}, {0, 220}, {520, 160}, kGreen, 48, "UI/RoundedRect"),
        W::L("Chest.Claim"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 64));
    chest->claimButtonCanvas = claim->gameObject()->AddComponent<CanvasGroup>();
    // The handler tests a Ref to the controller, so a press after it has been destroyed is
    // ignored.
    Engine::Ref<UI::Others::ChestRewardController> ref(chest);
    claim->onClick.Subscribe(chest, [ref] {
        if (auto* c = ref.get()) c->ClaimFunc();
    });
    chest->container = window->gameObject();
    chest->chestRewardTemplate = Engine::Template(UniversesMapBuilder::BubbleTemplate);
    // Switched off last, once all parts are in place. The controller reaches this object through
    // container.
    window->gameObject()->SetActive(false);
    return chest;
}

namespace {

void BuildUpgradeScreenButtons(Handlers::GameplayHandler& handler) {
    auto* hud = handler.HUDCanvasGroup.get();
    // Without a HUD group none of the three buttons is made, and the handler's two canvas group
    // fields below stay as they were.
    if (hud == nullptr) return;
    Transform* parent = hud->transform();
    // The active level's window, small, under the top bar: a press opens the map.
    Engine::UI::Button* open = W::Button("OpenUniversesButton", parent,
                                         W::At({0.0f, 1.0f}, {250, -330}, {420, 150}, Color(0, 0, 0, 0.01f)),
                                         "", W::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    // The window is shown at 0.45 scale, so 900 by 300 becomes 405 by 135 and fits inside the 420
    // by 150 button. The button's own face is almost clear at 0.01 alpha, so the window is what
    // the player sees.
    RectTransform* holder = W::Rect("Window", open->transform(), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    holder->transform()->SetLocalScale(Engine::Vector3(0.45f, 0.45f, 1.0f));
    auto* openButton = open->gameObject()->AddComponent<UI::Buttons::Others::OpenUniversesCanvasButton>();
    openButton->button = open;
    openButton->levelWindowParent = holder->transform();

    // VIP levels build no map: this leads back to the level the player came from instead.
    Engine::UI::Button* vipBack = W::Button(
        "ReturnToNonVIPLevelButton", parent,
        W::At({0.0f, 1.0f}, {250, -330}, {420, 130}, Color(0.55f, 0.3f, 0.8f, 1.0f), 48, "UI/RoundedRect"),
        "", W::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    // This button uses the same anchor and offset as the map button, so the two are alternatives
    // for one place on the screen.
    auto* returnButton =
        vipBack->gameObject()->AddComponent<UI::Buttons::Others::ReturnToNonVIPLevelButton>();
    returnButton->button = vipBack;
    returnButton->universeText = W::Label("Universe", vipBack->transform(),
                                          W::At({0.5f, 0.5f}, {0, 0}, {400, 90}, Color::white(), 50), "");

    // Beside the level's card, clear of the boost offers on the right.
    Engine::UI::Button* globe =
        W::Button("WorldMapButton", parent,
                  W::At({0.0f, 1.0f}, {685, -330}, {150, 150}, Color::white(), 48, "Game/Globe"), "",
                  W::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    // The globe has its own group but is also a child of the HUD, so it can fade alone and still
    // fades with the rest.
    handler.worldMapCanvasGroup = globe->gameObject()->AddComponent<CanvasGroup>();
    handler.mainCanvasGroup = hud;
    Engine::Ref<Handlers::GameplayHandler> target(&handler);
    globe->onClick.Subscribe(globe, [target] {
        if (auto* h = target.get()) h->OnPressedWorldMapButton();
    });
}

}  // namespace

// Runs for every level that gets built, so names already known are skipped and the first factory
// stays in use. A factory takes no arguments, hence the lambdas that fix the layout flag of
// BuildWindow.
void UniversesMapBuilder::RegisterTemplates() {
    auto add = [](const char* name, Engine::Templates::Factory factory) {
        if (!Engine::Templates::IsRegistered(name)) Engine::Templates::Register(name, std::move(factory));
    };
    add(PageTemplate, BuildPage);
    add(WindowTemplate, [] { return BuildWindow(false); });
    add(WindowTemplate2, [] { return BuildWindow(true); });
    add(MarkerTemplate, BuildMarker);
    add(BubbleTemplate, BuildBubble);
    add(UnlockBurstTemplate, BuildUnlockBurst);
}

// With no gameplay handler the map and chest are still created, but nothing points to them and no
// upgrade-screen buttons are made.
void UniversesMapBuilder::Build(Levels::LevelSceneReferences& references) {
    RegisterTemplates();
    UI::Canvases::UniversesCanvas* map = BuildMap();
    UI::Others::ChestRewardController* chest = BuildChest();
    if (auto* handler = references.gameplayHandler.get()) {
        handler->universesCanvas = map;
        handler->chestRewardController = chest;
        BuildUpgradeScreenButtons(*handler);
    }
}

}  // namespace Game::Content::Meta
