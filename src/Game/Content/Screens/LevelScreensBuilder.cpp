/*
 * Builds the level's user interface in code: a main canvas with the flight gauges, top bar,
 * navigation bar and player readout, and a second canvas for the like-us question. Build runs one
 * builder after another and collects the parts the level needs in refs. HudBuilder has to run
 * before BuildTopBar, which takes the HUD from the canvas for its buttons. Callbacks hold a Ref
 * and check it, since the object may be gone when the event fires. Where a bar has two layouts,
 * both are built and a handler component is given them.
 */
#include "Game/Content/Screens/LevelScreensBuilder.h"

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/HudBuilder.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/IAP/IIAPManager.h"
#include "Game/UI/Buttons/Others/NavigationButton.h"
#include "Game/UI/Canvases/LikeUsCanvas.h"
#include "Game/UI/Canvases/PlayerMenuCanvas.h"
#include "Game/UI/Canvases/TopBarCanvas.h"
#include "Game/UI/CurrencyCounters/CurrencyCounterDrivers.h"
#include "Game/UI/CurrencyCounters/PlaneTicketsCurrencyCounter.h"
#include "Game/UI/Handlers/TopBarABHandler.h"
#include "Game/UI/Navigation/LayoutVariants.h"
#include "Game/UI/Navigation/NavigationController.h"
#include "Game/UI/Others/HUD.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Game::UI;
using W = ScreenWidgets;

const Color kBar(0.08f, 0.12f, 0.24f, 0.78f);
const Color kPill(0.08f, 0.12f, 0.24f, 0.85f);
const Color kCoinText(1.0f, 0.9f, 0.45f, 1.0f);

// The anchor is the parent's top centre, so a negative y moves the element down into it.
LayoutElement Top(Vector2 position, Vector2 size, Color color = Color::white(), float fontSize = 48,
                  std::string sprite = {}) {
    auto e = W::At({0.5f, 1.0f}, position, size, color, fontSize, std::move(sprite));
    return e;
}

/// A pill with an icon, the amount and the change label under it; the widget on the pill.
CurrencyCounters::CurrencyCounter* MakeCounter(const std::string& name, Engine::Transform* parent,
                                               Vector2 position, const char* icon,
                                               std::vector<Engine::Ref<Engine::GameObject>>& pills) {
    Engine::UI::RectTransform* root = W::Rect(name, parent, Top(position, {300, 110}));
    auto* counter = root->gameObject()->AddComponent<CurrencyCounters::CurrencyCounter>();
    counter->canvasGroup = root->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Image* pill =
        W::Panel(name + "Pill", root, W::At({0.5f, 0.5f}, {20, 0}, {260, 84}, kPill, 48, "UI/RoundedRect"));
    pill->raycastTarget = false;
    // Collected for the top bar's layout handler, which treats the pills of all the counters as
    // one layout.
    pills.emplace_back(pill->gameObject());
    W::Panel(name + "Icon", root, W::At({0.0f, 0.5f}, {10, 0}, {100, 100}, Color::white(), 48, icon))
        ->raycastTarget = false;
    // The amount starts right of the icon and grows rightwards, so a long figure never runs
    // back over the picture.
    counter->text =
        W::Label(name + "Text", root, W::At({0.0f, 0.5f}, {118, 0}, {176, 80}, kCoinText, 50), "0");
    counter->text->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    Engine::UI::RectTransform* change =
        W::Rect(name + "Change", root, W::At({0.5f, 0.0f}, {40, -30}, {220, 60}));
    // The change label has a canvas group apart from the counter's, so it can fade without
    // touching the amount; it starts empty and switched off.
    counter->currencyChangeLabelCanvasGroup = change->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    counter->currencyChangeLabelText =
        W::FillLabel(change, W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.5f, 1.0f, 0.5f, 1.0f), 44), "");
    change->gameObject()->SetActive(false);
    return counter;
}

/// Under the coin counter; gone once the player owns no ads.
void BuildNoAdsButton(Engine::Transform* bar, Engine::Ref<Game::UI::Others::HUD> hud) {
    LayoutElement e =
        W::At({0.0f, 0.0f}, {40, -10}, {230, 96}, Color(1.0f, 0.45f, 0.35f, 1), 48, "UI/RoundedRect");
    // With the pivot at its top left corner the button hangs below the bar: from the frame's lower
    // left corner it covers x 40 to 270 and y -10 down to -106.
    e.pivot = {0.0f, 1.0f};
    Engine::UI::Button* button = W::Button("NoAdsButton", bar, e, W::L("Shop.NoAds"),
                                           W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 40));
    button->onClick.Subscribe(button, [hud] {
        if (Game::UI::Others::HUD* h = hud.get()) h->OnNoAdsButtonPressed();
    });
    auto* iap = Core::DI::DiResolver::Resolve<Managers::IAP::IIAPManager>();
    // Without a purchase manager there is no state to ask for, so the button keeps the visible
    // state it was built with and follows no event.
    if (iap == nullptr) return;
    Engine::Ref<Engine::GameObject> go(button->gameObject());
    // Sets the state at build time; the event below covers a change while the level is open. That
    // goes one way, as nothing here shows the button again.
    go->SetActive(iap->ShouldShowBuyNoAdsButtons());
    iap->EnabledNoAds().Subscribe(go.get(), [go] {
        if (Engine::GameObject* g = go.get()) g->SetActive(false);
    });
}

void BuildTopBar(Engine::Transform* canvas, Levels::LevelSceneReferences& refs) {
    // Anchored to both top corners, so the width is relative to the parent's: 0 here means the
    // full width. The -40 of the strip below makes it 40 narrower, 1040 on a parent 1080 wide.
    Engine::UI::RectTransform* bar = W::Rect("TopBar", canvas, [] {
        LayoutElement e = W::At({0.5f, 1.0f}, {0, -20}, {0, 190});
        e.anchorMin = {0, 1};
        e.anchorMax = {1, 1};
        return e;
    }());
    auto* topBar = bar->gameObject()->AddComponent<Canvases::TopBarCanvas>();
    // The strip and its buttons fade as the bar; the counters beside them, so that they can come
    // back over the flight (a coin taken, the crash's payout) while the bar stays away.
    Engine::UI::RectTransform* frame = W::Stretch("TopBarFrame", bar);
    topBar->canvasTopBar = frame->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Image* strip = W::Panel("TopBarStrip", frame, [] {
        LayoutElement e = W::At({0.5f, 0.5f}, {0, 0}, {-40, 150}, kBar, 48, "UI/RoundedRect");
        e.anchorMin = {0, 0.5f};
        e.anchorMax = {1, 0.5f};
        return e;
    }());
    strip->raycastTarget = false;

    Engine::UI::RectTransform* currencies = W::Stretch("Currencies", bar);
    topBar->canvasCurrencies = currencies->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    std::vector<Engine::Ref<Engine::GameObject>> pills;

    CurrencyCounters::CurrencyCounter* coins =
        MakeCounter("Coins", currencies, {-330, -40}, "Game/Coin", pills);
    coins->gameObject()->AddComponent<CurrencyCounters::CoinsCurrencyCounter>()->currencyCounter = coins;
    refs.coinsCounter = coins;

    // Gems and skipits are built in the same middle slot, x 0 and y -40, so moving one means
    // moving the other.
    CurrencyCounters::CurrencyCounter* gems = MakeCounter("Gems", currencies, {0, -40}, "Game/Gem", pills);
    gems->gameObject()->AddComponent<CurrencyCounters::GemCurrencyCounter>()->currencyCounter = gems;
    refs.gemsCounter = gems;
    CurrencyCounters::CurrencyCounter* skipits =
        MakeCounter("Skipits", currencies, {0, -40}, "Game/Skipit", pills);
    skipits->gameObject()->AddComponent<CurrencyCounters::SkipitsCurrencyCounter>()->currencyCounter =
        skipits;
    refs.skipitsCounter = skipits;

    CurrencyCounters::CurrencyCounter* tickets =
        MakeCounter("Tickets", currencies, {310, -40}, "Game/Ticket", pills);
    tickets->gameObject()->SetActive(false);  // wired before it wakes
    auto* ticketDriver = tickets->gameObject()->AddComponent<CurrencyCounters::PlaneTicketsCurrencyCounter>();
    ticketDriver->currencyCounter = tickets;
    Engine::UI::RectTransform* timer =
        W::Rect("TicketsTimer", tickets->transform(), W::At({0.5f, 0.0f}, {-40, -32}, {200, 56}));
    ticketDriver->rechargeTimerHolder = timer->gameObject();
    // FillLabel takes no element name, so the TicketsTimerText entry is looked up in the layout
    // here.
    ticketDriver->rechargeTimerText = W::FillLabel(
        timer,
        ScreenLayout::Get().Element("TicketsTimerText",
                                    W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.8f, 0.9f, 1.0f, 1), 40)),
        "");
    // Wakes the counter now that the driver has its counter, timer holder and timer text; a field
    // set below this line could come too late for its start.
    tickets->gameObject()->SetActive(true);
    refs.planeTicketsCounter = tickets;
    refs.planeTicketsCurrencyCounter = ticketDriver;

    Engine::UI::Button* settings =
        W::Button("SettingsButton", frame,
                  W::At({1.0f, 0.5f}, {-80, 0}, {104, 104}, Color::white(), 48, "Game/Gear"), "", {});
    // The bar's buttons go through the HUD, which opens their popups on the UI frame.
    Engine::Ref<Game::UI::Others::HUD> hud(canvas->GetComponent<Game::UI::Others::HUD>());
    // The HUD comes from the canvas, where HudBuilder put it; with a null Ref the press does
    // nothing.
    settings->onClick.Subscribe(settings, [hud] {
        if (Game::UI::Others::HUD* h = hud.get()) h->OnPressedShowSettingsMenuButton();
    });
    BuildNoAdsButton(frame, hud);

    // v0 the strip under everything; v1 a pill under each counter.
    auto* ab = bar->gameObject()->AddComponent<Game::UI::Handlers::TopBarABHandler>();
    ab->layouts[0] = {strip->gameObject()};
    ab->layouts[1] = pills;
    // The pills start hidden while the strip stays visible, so the bar stands in variant 0 until
    // something changes it.
    for (const auto& pill : pills) pill->SetActive(false);
    refs.topBarCanvas = topBar;
    refs.topBarABHandler = ab;
}

// Makes one whole bar with three buttons, appends them to the list in the order Shop, Home, Hangar
// and returns the bar switched off. Each variant gets its own buttons, wired to the same
// controller.
Engine::GameObject* BuildNavigationVariant(
    const char* name, Engine::Transform* parent, bool labels, NavigationController* controller,
    std::vector<Engine::Ref<Buttons::Others::NavigationButton>>& buttons) {
    Engine::UI::Image* bar = W::Panel(name, parent, [] {
        LayoutElement e =
            W::At({0.5f, 0.0f}, {0, 20}, {-40, 190}, Color(0.08f, 0.12f, 0.24f, 0.9f), 48, "UI/RoundedRect");
        e.anchorMin = {0, 0};
        e.anchorMax = {1, 0};
        e.pivot = {0.5f, 0.0f};
        return e;
    }());
    const char* icons[3] = {"Game/Shop", "Game/Home", "Game/Hangar"};
    // Same order as the icons above. Each word also goes into the object name and the translation
    // key, NavLabelsShop and Navigation.Shop for the first, so renaming one changes the key that
    // is looked up.
    const char* texts[3] = {"Shop", "Home", "Hangar"};
    for (int i = 0; i < 3; ++i) {
        // Centres the row: the indices 0, 1 and 2 give x -330, 0 and 330.
        const float x = (static_cast<float>(i) - 1.0f) * 330.0f;
        // With labels the icon moves up by 18 to make room for the text at -70. At 150 tall it
        // then reaches from -57 to 93, still inside the bar, which is 190 tall with its edges at
        // -95 and 95.
        Engine::UI::Button* b = W::Button(
            std::string(name) + texts[i], bar->transform(),
            W::At({0.5f, 0.5f}, {x, labels ? 18.0f : 0.0f}, {150, 150}, Color::white(), 48, icons[i]), "",
            {});
        auto* nav = b->gameObject()->AddComponent<Buttons::Others::NavigationButton>();
        nav->selectedImage = b->GetComponent<Engine::UI::Image>();
        nav->navController = controller;
        Engine::Ref<Buttons::Others::NavigationButton> ref(nav);
        b->onClick.Subscribe(nav, [ref] {
            if (auto* n = ref.get()) n->OnClick();
        });
        if (labels)
            W::Label(std::string(name) + texts[i] + "Label", bar->transform(),
                     W::At({0.5f, 0.5f}, {x, -70}, {260, 50}, Color::white(), 38),
                     W::L(std::string("Navigation.") + texts[i]));
        buttons.emplace_back(nav);
    }
    Engine::Ref<NavigationController> controllerRef(controller);
    // Counted from the end of the list, where the loop has just appended its three: the last is
    // Hangar and the one before it Home. Reordering the icons and texts above would attach these
    // actions to other buttons.
    buttons[buttons.size() - 1]->OnSelected.Subscribe(controller, [controllerRef] {
        if (NavigationController* c = controllerRef.get()) c->OpenHangar();
    });
    buttons[buttons.size() - 2]->OnSelected.Subscribe(controller, [controllerRef] {
        if (NavigationController* c = controllerRef.get()) c->ExitHangarTo(0);
    });
    bar->gameObject()->SetActive(false);
    return bar->gameObject();
}

void BuildNavigationBar(Engine::Transform* canvas, Levels::LevelSceneReferences& refs) {
    Engine::UI::RectTransform* root = W::Stretch("NavigationBar", canvas);
    // Kept inactive while it is put together, so the controller and the layout handler do not wake
    // with empty fields; it is switched on after the last one is set.
    root->gameObject()->SetActive(false);
    auto* controller = root->gameObject()->AddComponent<NavigationController>();
    controller->navigationCanvas = root->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    std::vector<Engine::Ref<Buttons::Others::NavigationButton>> icons, labelled;
    Engine::GameObject* plain = BuildNavigationVariant("NavIcons", root, false, controller, icons);
    Engine::GameObject* withLabels = BuildNavigationVariant("NavLabels", root, true, controller, labelled);
    // The controller drives the variant that shows; both are wired the same way.
    auto* ab = root->gameObject()->AddComponent<NavigationBarABHandler>();
    ab->navigationBarDefault = plain;
    // The order counts: position 1 is the labelled bar, matching the indexVisual of 1 tested
    // below.
    ab->navigationBarsObjectList = {plain, withLabels};
    const auto& config = Core::Config::ABConfigsHandler::navigationBarConfig;
    // The labelled buttons are used when the config is enabled and its index is 1; a disabled
    // config, or an index of 0 or 2, gives the plain icons. The list handed to the controller has
    // to belong to the bar that shows, or it would drive hidden buttons.
    const bool labels = config.enabled && config.indexVisual == 1;
    controller->navigationButtons = labels ? labelled : icons;
    root->gameObject()->SetActive(true);
    refs.navigationController = controller;
}

void BuildLikeUs(Levels::LevelSceneReferences& refs) {
    // A canvas of its own, 50 above the level screens in sorting order, so the question is drawn
    // over the bars and gauges.
    Engine::GameObject* root = W::Canvas("LikeUsCanvas", LevelScreensBuilder::SortingOrder + 50);
    auto* likeUs = root->AddComponent<Canvases::LikeUsCanvas>();
    likeUs->canvas = root->GetComponent<Engine::UI::Canvas>();
    W::Stretch("Dim", root->transform())
        ->gameObject()
        ->AddComponent<Engine::UI::Image>()
        ->SetColor(Color(0, 0, 0, 0.55f));
    Engine::UI::Image* panel =
        W::Panel("LikeUsPanel", root->transform(),
                 W::At({0.5f, 0.5f}, {0, 0}, {860, 520}, Color(0.97f, 0.95f, 0.9f, 1), 48, "UI/RoundedRect"));
    Engine::UI::Text* question =
        W::Label("LikeUsQuestion", panel->transform(),
                 W::At({0.5f, 0.5f}, {0, 110}, {760, 160}, Color(0.15f, 0.15f, 0.22f, 1), 58),
                 W::L("LikeUs.Question"));
    question->outlineWidth = 0.0f;
    likeUs->yesButton = W::Button(
        "LikeUsYes", panel->transform(),
        W::At({0.5f, 0.0f}, {-190, 90}, {320, 130}, Color(0.3f, 0.75f, 0.35f, 1), 48, "UI/RoundedRect"),
        W::L("LikeUs.Yes"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 56));
    likeUs->noButton = W::Button(
        "LikeUsNo", panel->transform(),
        W::At({0.5f, 0.0f}, {190, 90}, {320, 130}, Color(0.75f, 0.3f, 0.3f, 1), 48, "UI/RoundedRect"),
        W::L("LikeUs.No"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 48));
    // Hides the question by disabling the canvas component; the object stays active, and the
    // LikeUsCanvas on it too.
    likeUs->canvas->SetEnabled(false);
    refs.likeUsCanvas = likeUs;
}

/// The developers' player readout: hidden until the debug menu's game page asks for it.
void BuildPlayerMenu(Engine::Transform* canvas) {
    Engine::UI::Image* panel = W::Panel(
        "PlayerMenu", canvas,
        W::At({0.5f, 0.5f}, {0, 200}, {1000, 560}, Color(0.05f, 0.06f, 0.12f, 0.92f), 48, "UI/RoundedRect"));
    auto* menu = panel->gameObject()->AddComponent<Canvases::PlayerMenuCanvas>();
    auto* group = panel->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Hidden through the group while the object stays active. Alpha alone would leave an unseen
    // panel of 1000 by 560 catching touches in the middle of the screen, so interaction and
    // raycasts are switched off too.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    menu->canvasGroup = group;
    Engine::UI::Text* text = W::Label("PlayerMenuText", panel->transform(),
                                      W::At({0.5f, 0.5f}, {0, 0}, {940, 520}, Color::white(), 34), "");
    text->SetAlignment(Engine::UI::TextAnchor::UpperLeft);
    text->outlineWidth = 0.0f;
    menu->debugTxt = text;
}

}  // namespace

void LevelScreensBuilder::Build(Levels::LevelSceneReferences& refs) {
    GameSprites::Register();
    Engine::GameObject* canvas = W::Canvas("LevelScreens", SortingOrder);
    refs.screensCanvas = canvas->GetComponent<Engine::UI::Canvas>();
    HudBuilder::Build(canvas->transform());
    BuildTopBar(canvas->transform(), refs);
    BuildNavigationBar(canvas->transform(), refs);
    BuildLikeUs(refs);
    BuildPlayerMenu(canvas->transform());
}

}  // namespace Game::Content::Screens
