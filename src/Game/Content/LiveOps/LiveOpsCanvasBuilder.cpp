/*
 * Builds the live-ops interface in code: the offer panels, the floating buttons that lead to them,
 * the lucky drop's manager and, when enabled, the live event. Small helpers make the common parts
 * (panel, text line, button, video button); each Build function then adds the feature's component
 * and hands it references to those parts. Build runs them in dependency order, panels first,
 * because the floating buttons' navigation components and the drop manager need pointers to
 * finished views. The behaviour itself lives in the components; here they are only created and
 * wired.
 */
#include "Game/Content/LiveOps/LiveOpsCanvasBuilder.h"

#include "Game/Content/LiveOps/FestivalPicture.h"
#include "Game/Content/LiveOps/FloatingButtonsVisibility.h"
#include "Game/Content/LiveOps/LiveOpsPanelPreview.h"

#include "Corvane/PiggyBank/GemPiggyBank.h"
#include "Corvane/PiggyBank/OpenBehaviour.h"
#include "Corvane/PiggyBank/PiggyBankView.h"
#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/EventProgressBarBuilder.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/qmr/Canvas/IncomeOffer.h"
#include "Game/qmr/Canvas/OfflineEarnings.h"
#include "Game/qmr/Canvas/OfflineEarningsHandler.h"
#include "Game/qmr/FakeCountdownTimer.h"
#include "Game/qmr/IncomeOfferNavigation.h"
#include "Game/qmr/LuckydropCanvas.h"
#include "Game/qmr/LuckydropManager.h"
#include "Game/qmr/LuckydropRV.h"
#include "Game/qmr/PiggyBankNavigation.h"
#include "QMR/LiveEvents/HalloweenPanelView.h"
#include "QMR/LiveEvents/LiveEventCoinTextSpriteChanger.h"
#include "QMR/LiveEvents/LiveEventHandler.h"
#include "QMR/LiveEvents/LiveEventTimeLeftButtonView.h"
#include "UI/Popups/Survey/SurveyPopup.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Content::LiveOps {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Screens::ScreenWidgets;
namespace UI = Engine::UI;

namespace {

// Shared by all panels: Cream is the sheet and Ink its text, Green marks the accepting button and
// Grey the closing one.
const Color Cream(0.97f, 0.95f, 0.9f, 1.0f);
const Color Ink(0.15f, 0.15f, 0.2f, 1.0f);
const Color Green(0.3f, 0.75f, 0.35f, 1.0f);
const Color Grey(0.55f, 0.55f, 0.6f, 1.0f);
const Color Gold(1.0f, 0.78f, 0.2f, 1.0f);

// Plain pointers to objects that live in the scene. The struct owns nothing and serves only while
// a panel is being put together.
struct Panel {
    GameObject* root = nullptr;
    UI::CanvasGroup* group = nullptr;
    UI::RectTransform* box = nullptr;
};

// A panel on a canvas of its own, hidden until the popup queue shows it: a sheet over the lower
// screen, above the navigation bar, so the level stays in view behind an offer.
Panel MakePanel(const char* name, const char* title, Vector2 size) {
    Panel panel;
    panel.root = ScreenWidgets::Canvas(name, LiveOpsCanvasBuilder::PanelSortingOrder);
    // One group on the root governs the dim and the sheet together, so whoever shows the panel has
    // to raise the alpha and turn on both input flags.
    panel.group = panel.root->AddComponent<UI::CanvasGroup>();
    panel.group->SetAlpha(0.0f);
    panel.group->SetInteractable(false);
    panel.group->SetBlocksRaycasts(false);
    // The dim under the sheet takes every tap beside it while the panel shows.
    ScreenWidgets::Stretch("Dim", panel.root->transform())
        ->gameObject()
        ->AddComponent<UI::Image>()
        ->SetColor(Color(0.0f, 0.0f, 0.0f, 0.55f));
    // Anchored to the bottom edge, 200 up, so the sheet keeps its distance from the navigation bar
    // on any screen height.
    panel.box = ScreenWidgets::Panel("Box", panel.root->transform(),
                                     ScreenWidgets::At({0.5f, 0.0f}, {0, 200}, size, Cream))
                    ->rectTransform();
    // The name matters: BuildOfflineEarnings finds this label again by looking for "Title" under
    // the box.
    ScreenWidgets::Label("Title", panel.box,
                         ScreenWidgets::At({0.5f, 1.0f}, {0, -80}, {size.x - 80, 100}, Ink, 64), title);
    return panel;
}

// The height y counts from the middle of the box, upwards. The width follows the box less 80, and
// the height the font: size 44 in a 900 wide panel gives 820 by 70.4.
UI::Text* Line(Panel& panel, const char* name, float y, float fontSize, const std::string& text) {
    return ScreenWidgets::Label(
        name, panel.box,
        ScreenWidgets::At({0.5f, 0.5f}, {0, y}, {panel.box->size().x - 80, fontSize * 1.6f}, Ink, fontSize),
        text);
}

// Positions count from the middle of the box's bottom edge. Buttons are 380 wide, so a pair at
// -210 and 210 has a gap of 40 between them, and a pair at -200 and 200 a gap of 20.
UI::Button* Action(Panel& panel, const char* name, Vector2 position, const std::string& label, Color color) {
    return ScreenWidgets::Button(name, panel.box,
                                 ScreenWidgets::At({0.5f, 0.0f}, position, {380, 130}, color), label,
                                 ScreenWidgets::At({0.5f, 0.5f}, {0, 0}, {360, 120}, Color::white(), 48));
}

/// A claim button paid by a rewarded video (or a skipit), with the video mark beside its label.
Game::UI::Buttons::Others::RVButton* VideoAction(Panel& panel, const char* name, Vector2 position,
                                                 const std::string& label) {
    UI::Button* button = Action(panel, name, position, label, Green);
    UI::Image* icon = ScreenWidgets::Panel(
        "VideoIcon", button->transform(),
        ScreenWidgets::At({0.0f, 0.5f}, {40, 0}, {64, 64}, Color::white(), 48, "Game/Video"));
    // The icon lies on the button and would otherwise catch taps meant for it.
    icon->raycastTarget = false;
    auto* rv = button->gameObject()->AddComponent<Game::UI::Buttons::Others::RVButton>();
    rv->button = button;
    rv->videoIconImage = icon;
    rv->canUseSkipits = true;
    return rv;
}

// Builds one complete offline earnings panel. The variants differ only in object name, title and
// message, so a change to the layout here reaches both of them.
qmr::Canvas::OfflineEarnings* BuildOfflineEarnings(const char* name, const char* title, const char* message) {
    Panel panel = MakePanel(name, title, {900, 640});
    auto* offline = panel.root->AddComponent<qmr::Canvas::OfflineEarnings>();
    offline->canvas = panel.root->GetComponent<UI::Canvas>();
    offline->canvasGroup = panel.group;
    offline->title = panel.box->transform()->Find("Title")->gameObject()->GetComponent<UI::Text>();
    Line(panel, "Message", 120, 44, message);
    offline->coinsText = Line(panel, "Coins", 0, 96, "0");
    // The leading spaces in the label leave room for the video icon at the button's left edge.
    offline->rvPayment = VideoAction(panel, "Claim", {-210, 110}, "   Claim");
    // The view gets the payment component and its button separately; both must refer to the same
    // object, which is why the button is read back from the payment.
    offline->rvButton = offline->rvPayment->button;
    offline->closeButton = Action(panel, "Close", {210, 110}, "No thanks", Grey);
    offline->videoIcon = offline->rvPayment->videoIconImage->gameObject();
    // The gem variant pays with a gem button on the same claim button: its price and gem mark
    // stand where the video mark does.
    UI::Button* claim = offline->rvButton.get();
    UI::Image* gem = ScreenWidgets::Panel(
        "GemIcon", claim->transform(),
        ScreenWidgets::At({0.0f, 0.5f}, {95, 0}, {60, 60}, Color::white(), 48, "Game/Gem"));
    gem->raycastTarget = false;
    // The claim object now carries two payment components, RVButton and GemButton, on a single
    // Button. The view receives both, with their icons, and both sets of marks are created here
    // whichever payment is used.
    auto* gems = claim->gameObject()->AddComponent<Game::UI::Buttons::Others::GemButton>();
    gems->gemIconImage = gem;
    gems->priceText =
        ScreenWidgets::Label("GemPrice", claim->transform(),
                             ScreenWidgets::At({0.0f, 0.5f}, {20, 0}, {70, 80}, Color::white(), 44), "");
    gems->showTinyMessageOnInsufficientGems = false;
    offline->gemPayment = gems;
    offline->gemIcon = gem->gameObject();
    offline->gemText = gems->priceText;
    return offline;
}

/// Two looks of the same panel; the remote record keeps one of them alive.
void BuildOfflineEarningsVariants() {
    // Both panels are built in full and start hidden, so the handler can choose either without
    // building anything.
    auto* legacy = BuildOfflineEarnings("OfflineEarningsCanvas", "Welcome back!",
                                        "Your planes earned while you were away:");
    auto* phoenix = BuildOfflineEarnings("OfflineEarningsCanvasV2", "Your hangar kept busy!",
                                         "Coins piled up while you were gone:");
    auto* handler =
        GameObject::Create("OfflineEarningsHandler")->AddComponent<qmr::Canvas::OfflineEarningsHandler>();
    handler->_offlineEarningsLegacy = legacy;
    handler->_offlineEarningsPhoenix = phoenix;
}

// Returns the view because Build passes it on to the drop manager.
qmr::LuckydropCanvas* BuildLuckyDrop() {
    Panel panel = MakePanel("LuckyDropCanvas", "Lucky drop!", {860, 600});
    auto* canvas = panel.root->AddComponent<qmr::LuckydropCanvas>();
    canvas->canvasGroup = panel.group;
    Line(panel, "Message", 110, 44, "A crate of coins fell from the sky:");
    canvas->amountTxt = Line(panel, "Amount", 0, 96, "0");
    canvas->rvPayment = VideoAction(panel, "Claim", {-200, 110}, "   Open");
    canvas->rvButton = canvas->rvPayment->button;
    canvas->closeButton = Action(panel, "Close", {200, 110}, "Leave it", Grey);
    return canvas;
}

// The view returned here is what the income floating button's navigation opens. The three lines
// carry starting texts, and the offer holds references to their labels.
qmr::Canvas::IncomeOffer* BuildIncomeOffer() {
    Panel panel = MakePanel("IncomeOfferCanvas", "Income boost", {880, 640});
    auto* offer = panel.root->AddComponent<qmr::Canvas::IncomeOffer>();
    offer->canvasGroup = panel.group;
    offer->myBonusTxt = Line(panel, "Bonus", 120, 96, "+50% !");
    offer->offerDurationTxt = Line(panel, "Duration", 10, 52, "for 5 min");
    offer->timerTxt = Line(panel, "Timer", -90, 44, "05:00");
    offer->rvPayment = VideoAction(panel, "Start", {-200, 110}, "   Start");
    offer->rvButton = offer->rvPayment->button;
    offer->closeButton = Action(panel, "Close", {200, 110}, "Later", Grey);
    return offer;
}

Corvane::PiggyBank::PiggyBankView* BuildPiggyBank() {
    Panel panel = MakePanel("PiggyBankCanvas", "Piggy bank", {900, 940});
    auto* view = panel.root->AddComponent<Corvane::PiggyBank::PiggyBankView>();
    view->canvasGroup = panel.group;
    // One bank component fills both the gem and the gold slot of the view, so whichever slot is
    // used, it drives the same panel and the same button.
    auto* bank = panel.root->AddComponent<Corvane::PiggyBank::GemPiggyBank>();
    view->gemPiggyBankPanel = bank;
    view->goldPiggyBankPanel = bank;
    // Despite its name, this field takes the canvas group and not the Canvas component.
    bank->canvas = panel.group;
    // Top down: the offer's countdown, the capacity, the fill with its half mark, the state
    // texts, then the two ways to take the gems.
    ScreenWidgets::Label("OfferEnds", panel.box,
                         ScreenWidgets::At({0.5f, 0.5f}, {-110, 280}, {440, 56}, Ink, 34),
                         "Special offer ends in");
    // Sits on the panel's root, while the text it drives stands beside the "Special offer ends in"
    // label.
    auto* fake = panel.root->AddComponent<qmr::FakeCountdownTimer>();
    fake->timerText = ScreenWidgets::Label(
        "OfferTimer", panel.box, ScreenWidgets::At({0.5f, 0.5f}, {200, 280}, {240, 56}, Ink, 36), "");
    bank->amount = Line(panel, "Capacity", 215, 48, "0");
    ScreenWidgets::Panel("FillTrack", panel.box, ScreenWidgets::At({0.5f, 0.5f}, {0, 150}, {700, 60}, Grey));
    // Same place and size as the track and created after it, so the gold covers the grey as far as
    // it is filled.
    auto* bar =
        ScreenWidgets::Panel("Fill", panel.box, ScreenWidgets::At({0.5f, 0.5f}, {0, 150}, {700, 60}, Gold));
    bar->SetType(UI::Image::Type::Filled);
    bank->fillBar = bar;
    bank->midAmount = Line(panel, "Half", 85, 36, "0");
    bank->badge = Line(panel, "Badge", 20, 48, "");
    bank->rvAdsNeededButtonText = Line(panel, "VideosWatched", -50, 40, "");
    bank->rvCountdown = Line(panel, "Countdown", -110, 40, "Next in {1}");
    // The two ways to take the gems share a row at 250 and Close has its own at 100; with buttons
    // 130 high that leaves 20 between the rows.
    bank->rvPayment = VideoAction(panel, "Retrieve", {-210, 250}, "   Take gems");
    bank->rvButton = bank->rvPayment->button;
    // Finds the label that Action made, the only Text under this button. Another Text added below
    // it, like the gem price of the offline panel, could be found in its place.
    bank->rvButtonText = bank->rvButton->gameObject()->GetComponentInChildren<UI::Text>();
    bank->iapButton = Action(panel, "Buy", {210, 250}, "Break it", Gold);
    bank->closeButton = Action(panel, "Close", {0, 100}, "Close", Grey);
    auto* open = panel.root->AddComponent<Corvane::PiggyBank::OpenBehaviour>();
    bank->openBehaviour = open;
    return view;
}

// A floating button's badge: a rounded tile in the feature's colour with a lighter rim, its
// picture on top and the label (percentage, "Offer!" or the countdown) on a dark strip under it,
// white and outlined so it reads over any sky or terrain. They stand in a column at the right
// edge, under the rocket buy button and clear of the wingman card and tap to fly.
UI::Button* FloatingButton(UI::RectTransform* holder, const char* name, float y, const std::string& label,
                           Color rim, Color body, const char* icon, UI::Text** text,
                           UI::CanvasGroup** group) {
    // Child names start with the button's own name, so the parts of the two floating buttons stay
    // distinct in the hierarchy. The text and group pointers are outputs, written without a check,
    // and must not be null.
    const std::string n(name);
    UI::Image* tile = ScreenWidgets::Panel(
        name, holder, ScreenWidgets::At({1.0f, 0.5f}, {-28, y}, {184, 200}, rim, 48, "UI/RoundedRect"));
    auto* button = tile->gameObject()->AddComponent<UI::Button>();
    // The body is 16 smaller than the tile each way, which leaves a rim of 8 all round. Body, icon
    // and strip let taps through to the tile, where the Button sits.
    ScreenWidgets::Panel(n + "Body", tile->transform(),
                         ScreenWidgets::At({0.5f, 0.5f}, {0, 0}, {168, 184}, body, 48, "UI/RoundedRect"))
        ->raycastTarget = false;
    ScreenWidgets::Panel(n + "Icon", tile->transform(),
                         ScreenWidgets::At({0.5f, 1.0f}, {0, -12}, {120, 120}, Color::white(), 48, icon))
        ->raycastTarget = false;
    ScreenWidgets::Panel(n + "Strip", tile->transform(),
                         ScreenWidgets::At({0.5f, 0.0f}, {0, 10}, {164, 58}, Color(0.08f, 0.1f, 0.2f, 0.8f),
                                           48, "UI/RoundedRect"))
        ->raycastTarget = false;
    *text =
        ScreenWidgets::Label(n + "Text", tile->transform(),
                             ScreenWidgets::At({0.5f, 0.0f}, {0, 12}, {160, 54}, Color::white(), 38), label);
    *group = tile->gameObject()->AddComponent<UI::CanvasGroup>();
    (*group)->SetAlpha(0.0f);
    (*group)->SetInteractable(false);
    return button;
}

// Template factory for one falling drop. It is built without a canvas, so an instance has to be
// placed under one to be drawn.
GameObject* BuildParachute() {
    auto* root = GameObject::Create("LuckydropParachute");
    auto* rect = root->AddComponent<UI::RectTransform>();
    rect->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {160, 200});
    // The image gives the button something to draw and to be tapped on; both are on the root, so
    // the whole 160 by 200 area reacts.
    root->AddComponent<UI::Image>()->SetColor(Gold);
    auto* drop = root->AddComponent<qmr::LuckydropRV>();
    drop->dropButton = root->AddComponent<UI::Button>();
    return root;
}

GameObject* BuildSurveyPopup() {
    Panel panel = MakePanel("SurveyPopupCanvas", "Tell us what you think", {900, 680});
    // Unlike the queued panels, this one is made from a template at the moment it is wanted, so it
    // undoes MakePanel's hiding and is visible and tappable from the start.
    panel.group->SetAlpha(1.0f);
    panel.group->SetInteractable(true);
    panel.group->SetBlocksRaycasts(true);
    auto* popup = panel.root->AddComponent<::UI::Popups::Survey::SurveyPopup>();
    Line(panel, "Message", 110, 44, "Answer a short survey and get:");
    // Three lines at 50, -20 and -90. They all have the same object name, so they are told apart
    // by their order in rewardUiElements.
    for (int i = 0; i < 3; ++i)
        popup->rewardUiElements.emplace_back(
            Line(panel, "Reward", 50.0f - 70.0f * static_cast<float>(i), 48, ""));
    popup->answerSurveyButton = Action(panel, "Answer", {-210, 110}, "Answer", Green);
    // Claim has exactly the same place as Answer, so only one of the two can be of use at a time.
    popup->claimRewardsButton = Action(panel, "Claim", {-210, 110}, "Claim", Gold);
    popup->closeButton = Action(panel, "Close", {210, 110}, "Close", Grey);
    return panel.root;
}

// The event canvas (hidden until the handler places it): the countdown and the intro panel.
void BuildLiveEvent(GameObject* buttons) {
    // One step above the floating buttons, so the event's parts are drawn over them.
    GameObject* canvas =
        ScreenWidgets::Canvas("LiveEventCanvas", LiveOpsCanvasBuilder::ButtonsSortingOrder + 1);
    // Switched off before anything is added, so the children created below do not become active
    // with it yet.
    canvas->SetActive(false);
    auto* countdown =
        ScreenWidgets::Label("LiveEventCountdown", canvas->transform(),
                             ScreenWidgets::At({0.0f, 0.5f}, {170, 440}, {300, 80}, Gold, 40), "");
    countdown->gameObject()->AddComponent<QMR::LiveEvents::LiveEventTimeLeftButtonView>()->text = countdown;
    Levels::EventProgressBarBuilder::Build(canvas->transform());
    // The event's coin: the regular one, or the event's own inside its level.
    UI::Text* coinIcon = ScreenWidgets::Label(
        "LiveEventCoin", canvas->transform(),
        ScreenWidgets::At({0.0f, 0.5f}, {40, 440}, {80, 80}, Color::white(), 56), "<sprite=0>");
    auto* changer = coinIcon->gameObject()->AddComponent<QMR::LiveEvents::LiveEventCoinTextSpriteChanger>();
    changer->labelText = coinIcon;
    changer->coin = UI::SpriteLibrary::Get("Game/Coin");
    Panel intro = MakePanel("LiveEventIntro", "Spring festival!", {900, 760});
    // MakePanel gave the intro a canvas of its own at the root; moving it here makes it appear and
    // disappear with the event canvas.
    intro.root->transform()->SetParent(canvas->transform(), false);
    // Nested in the event canvas it must still cover the whole screen, so its dim keeps every tap
    // (tap to fly included) off the level while it shows.
    intro.root->GetComponent<UI::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Line(intro, "Message", 150, 44, "Pick up the festival lanterns for a big reward.");
    // Must come before the picture's panel, which asks for the sprite by name. The panel's 400 by
    // 200 keeps the painting's 2:1 shape (384 by 192), so it is enlarged slightly but not
    // distorted.
    FestivalPicture::Register();
    ScreenWidgets::Panel(
        "Picture", intro.box,
        ScreenWidgets::At({0.5f, 0.5f}, {0, 0}, {400, 200}, Color::white(), 48, FestivalPicture::SpriteName))
        ->raycastTarget = false;
    auto* view = intro.root->AddComponent<QMR::LiveEvents::HalloweenPanelView>();
    view->panelCanvasGroup = intro.group;
    view->playButton = Action(intro, "Play", {-210, 110}, "Play", Green);
    view->closeButton = Action(intro, "Close", {210, 110}, "Later", Grey);
    // The handler sits on the buttons canvas and not on the event canvas, which is inactive: it
    // has to be running in order to place that canvas.
    auto* handler = buttons->AddComponent<QMR::LiveEvents::LiveEventHandler>();
    handler->liveEventCanvas = canvas;
}

}  // namespace

void LiveOpsCanvasBuilder::RegisterTemplates() {
    // Build calls this every time, so the checks keep a second build from registering a name
    // twice. The survey popup is not used in Build; it is registered so that it can be created by
    // name later.
    if (!Engine::Templates::IsRegistered(ParachuteTemplate))
        Engine::Templates::Register(ParachuteTemplate, BuildParachute);
    if (!Engine::Templates::IsRegistered(::UI::Popups::Survey::SurveyPopup::TemplateName))
        Engine::Templates::Register(::UI::Popups::Survey::SurveyPopup::TemplateName, BuildSurveyPopup);
}

GameObject* LiveOpsCanvasBuilder::Build() {
    RegisterTemplates();
    // Lives until Build returns, so it spans every component added below and all the wiring done
    // after each one. Keep it ahead of the first panel.
    Engine::ActivationBatch batch;
    BuildOfflineEarningsVariants();
    auto* luckyCanvas = BuildLuckyDrop();
    auto* offer = BuildIncomeOffer();
    auto* piggy = BuildPiggyBank();

    GameObject* buttons = ScreenWidgets::Canvas("LiveOpsButtonsCanvas", ButtonsSortingOrder);
    auto* area = ScreenWidgets::Stretch("LuckyDropArea", buttons->transform());
    auto* manager = buttons->AddComponent<qmr::LuckydropManager>();
    // The first field gets a template, to be copied for each drop, and so needs RegisterTemplates
    // to have run; the second gets the lucky drop view built above, an object already in the
    // scene.
    manager->luckydropRVTemplate = Engine::Template(ParachuteTemplate);
    manager->luckydropRVTemplateV2 = luckyCanvas;
    manager->spawnArea = area;

    // Both floating buttons share a group that keeps them to the upgrade screen.
    auto* floating = ScreenWidgets::Stretch("FloatingButtons", buttons->transform());
    auto* visibility = floating->gameObject()->AddComponent<FloatingButtonsVisibility>();
    visibility->group = floating->gameObject()->AddComponent<UI::CanvasGroup>();

    // Filled by FloatingButton and used for both buttons in turn.
    UI::Text* text = nullptr;
    UI::CanvasGroup* group = nullptr;
    auto* incomeButton =
        FloatingButton(floating, "IncomeOfferButton", 40, "Offer!", ContentColor::Rgb(0xB78CFF),
                       ContentColor::Rgb(0x6A3FD6), "Game/IncomeOffer", &text, &group);
    auto* incomeNavigation = incomeButton->gameObject()->AddComponent<qmr::IncomeOfferNavigation>();
    incomeNavigation->canvasGroup = group;
    incomeNavigation->incomeFloatingButton = incomeButton;
    incomeNavigation->timerTxt = text;
    incomeNavigation->view = offer;

    // This call overwrites text and group, so the income button's wiring has to be finished before
    // it. At -180 the tile stands 220 below the other; being 200 high, it leaves a gap of 20.
    auto* piggyButton = FloatingButton(floating, "PiggyBankButton", -180, "0%", ContentColor::Rgb(0xFFB3CF),
                                       ContentColor::Rgb(0xE0567F), "Game/Piggy", &text, &group);
    auto* piggyNavigation = piggyButton->gameObject()->AddComponent<qmr::PiggyBankNavigation>();
    piggyNavigation->canvasGroup = group;
    piggyNavigation->piggyFloatingButton = piggyButton;
    piggyNavigation->percentage = text;
    piggyNavigation->view = piggy;

    // Read once, here: the configuration has to be in place before Build, and switching the event
    // on later adds nothing until the next build.
    if (Core::Config::ABConfigsHandler::seasonalEventConfig.enabled) BuildLiveEvent(buttons);
    if (!LiveOpsPanelPreview::Requested().empty()) buttons->AddComponent<LiveOpsPanelPreview>();
    // The offer panels are canvases of their own and not children of this one, so destroying or
    // hiding the returned object leaves them in the scene.
    return buttons;
}

}  // namespace Game::Content::LiveOps
