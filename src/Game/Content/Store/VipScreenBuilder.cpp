/*
 * Builds the VIP screens: one canvas holding the subscription offer and the daily reward menu, and
 * a second one for the floating button. Build creates the controller first, since the buttons on
 * both screens call back into it, then collects the level cards once and gives the same list to
 * both. The builders fill in the fields of the controller, the menu and the floating button, which
 * show and hide the parts later. Finally the controller and the floating button are stored in the
 * scene references.
 */
#include "Game/Content/Store/VipScreenBuilder.h"

#include <optional>
#include <string>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Store/VipLevelLook.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Shop/VIPController.h"
#include "Game/Shop/VipButtonView.h"
#include "Game/qmr/FloatingVIPButtonCanvas.h"
#include "Game/qmr/VIPLevelSelectionCanvas.h"
#include "Game/qmr/VIPLevelsMenuSelectLevelButton.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Store {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::RectTransform;
using W = Screens::ScreenWidgets;
using LayoutAt = Screens::LayoutElement;

const Color kGold(0.98f, 0.78f, 0.2f, 1.0f);
const Color kBox(0.16f, 0.1f, 0.3f, 1.0f);
const Color kBuy(0.3f, 0.75f, 0.35f, 1.0f);
const Color kDarkText(0.3f, 0.18f, 0.03f, 1.0f);

// Hides an object without deactivating it: it is transparent, takes no input and lets touches
// through, while its components stay active. The caller keeps the returned group to show it again.
Engine::UI::CanvasGroup* HiddenGroup(GameObject* go) {
    auto* group = go->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return group;
}

// Makes the dim layer first and the box after it, so the box is drawn on top. Returns the box's
// rect, and everything else on the screen is placed inside that.
RectTransform* Box(GameObject* root, const std::string& name, const std::string& title, float height) {
    W::Stretch(name + "Dim", root->transform())
        ->gameObject()
        ->AddComponent<Engine::UI::Image>()
        ->SetColor(Color(0, 0, 0, 0.6f));
    Engine::UI::Image* box = W::Panel(
        name, root->transform(), W::At({0.5f, 0.5f}, {0, 0}, {1000, height}, kBox, 48, "UI/RoundedRect"));
    auto* rt = box->gameObject()->GetComponent<RectTransform>();
    // Shifted 40 to the left and 760 wide, the title spans 80 to 840 of the box's 1000, which
    // leaves more room on the right for the close button.
    W::Label("Title", rt, W::At({0.5f, 1.0f}, {-40, -90}, {760, 110}, kGold, 68), W::L(title));
    return rt;
}

Engine::UI::Button* Action(RectTransform* box, const std::string& name, float y, const std::string& label,
                           Color color) {
    return W::Button(name, box, W::At({0.5f, 1.0f}, {0, y}, {720, 130}, color, 48, "UI/RoundedRect"), label,
                     W::At({0.5f, 0.5f}, {0, 0}, {700, 110}, Color::white(), 46));
}

// Only makes the button. The offer subscribes to the click itself, while the menu hands the button
// to its component.
Engine::UI::Button* CloseButton(RectTransform* box) {
    return W::Button(
        "Close", box,
        W::At({1.0f, 1.0f}, {-80, -80}, {110, 110}, Color(0.85f, 0.3f, 0.3f, 1), 48, "UI/RoundedRect"), "X",
        W::At({0.5f, 0.5f}, {0, 0}, {100, 100}, Color::white(), 60));
}

// ---- the offer's subscription buttons -------------------------------------------------------------

enum class Offer { Weekly, Monthly, Yearly };

// One subscription button: its name, and its price label below (filled in when the store is ready).
Engine::UI::Text* OfferButton(Shop::VIPController& vip, RectTransform* parent, Offer offer, float y,
                              bool focus) {
    // The table is indexed by the enum's value, so both must keep the same order. The name also
    // forms the text key, such as "Vip.Weekly", and the object names.
    static const char* const names[] = {"Weekly", "Monthly", "Yearly"};
    const std::string name = names[static_cast<int>(offer)];
    const Engine::Vector2 size = focus ? Engine::Vector2{820, 190} : Engine::Vector2{720, 150};
    Engine::UI::Button* button =
        W::Button(name, parent, W::At({0.5f, 1.0f}, {0, y}, size, focus ? kGold : kBuy, 48, "UI/RoundedRect"),
                  W::L("Vip." + name),
                  W::At({0.5f, 0.5f}, {0, 28}, {size.x - 40, 70}, focus ? kDarkText : Color::white(),
                        focus ? 54.0f : 46.0f));
    Engine::UI::Text* price = W::Label(
        name + "Price", button->transform(),
        W::At({0.5f, 0.5f}, {0, -36}, {size.x - 40, 60}, focus ? kDarkText : Color(0.9f, 1, 0.9f, 1), 40),
        "");
    // The tag follows the focus, not a fixed offer, so it is on the yearly button in one layout
    // and on the monthly one in the other.
    if (focus) {
        Engine::UI::Image* tag = W::Panel(
            "BestValue", button->transform(),
            W::At({1.0f, 1.0f}, {-120, 0}, {230, 64}, Color(0.9f, 0.25f, 0.45f, 1), 48, "UI/RoundedRect"));
        // Without this the tag would catch taps on its corner of the button.
        tag->raycastTarget = false;
        W::Label("BestValueText", tag->transform(),
                 W::At({0.5f, 0.5f}, {0, 0}, {220, 56}, Color::white(), 32), W::L("Vip.BestValue"));
    }
    // The click goes through a Ref and is ignored once the controller is gone. The offer is
    // captured by value, so each button keeps its own.
    Engine::Ref<Shop::VIPController> ref(&vip);
    button->onClick.Subscribe(button->gameObject(), [ref, offer] {
        Shop::VIPController* v = ref.get();
        if (v == nullptr) return;
        if (offer == Offer::Weekly) v->OnWeeklyClick();
        if (offer == Offer::Monthly) v->OnMonthlyClick();
        if (offer == Offer::Yearly) v->OnYearlyClick();
    });
    return price;
}

// A layout of the three buttons with the focused offer first and larger.
Shop::VipButtonView* ButtonLayout(Shop::VIPController& vip, RectTransform* box, const std::string& name,
                                  Offer focus, float top) {
    // With the pivot moved to the top edge, "top" is where the block begins, and its height
    // extends downwards from there.
    auto stretch = W::At({0.5f, 1.0f}, {0, top}, {1000, 600});
    stretch.pivot = {0.5f, 1.0f};
    RectTransform* rt = W::Rect(name, box, stretch);
    auto* view = rt->gameObject()->AddComponent<Shop::VipButtonView>();
    view->weekText = W::L("Vip.PerWeek");
    view->monthTetx = W::L("Vip.PerMonth");
    view->yearText = W::L("Vip.PerYear");
    // The focus is either Yearly or Monthly. The other of the two comes second and Weekly is last
    // in both layouts: Yearly, Monthly, Weekly or Monthly, Yearly, Weekly.
    const Offer others[2] = {focus == Offer::Yearly ? Offer::Monthly : Offer::Yearly, Offer::Weekly};
    float y = -40;
    for (Offer offer : {focus, others[0], others[1]}) {
        Engine::UI::Text* price = OfferButton(vip, rt, offer, y, offer == focus);
        // Labels are stored by offer and not by position, so the prices land correctly in either
        // order.
        if (offer == Offer::Weekly) view->weeklyPrice = price;
        if (offer == Offer::Monthly) view->monthlyPrice = price;
        if (offer == Offer::Yearly) view->yearlyPrice = price;
        // The larger focused button needs a bigger step: the three buttons stand at y = -40, -260
        // and -440.
        y -= offer == focus ? 220.0f : 180.0f;
    }
    return view;
}

// ---- VIP level cards ----------------------------------------------------------------------------

struct VipLevelCard {
    // Never null in a card made by VipLevelCards, and LevelButton relies on that.
    std::shared_ptr<Data::LevelData> level;
    /// The level's own look; the default one while its file cannot be read.
    VipLevelLook look;
};

std::vector<VipLevelCard> VipLevelCards() {
    std::vector<VipLevelCard> cards;
    auto* scenes = Core::DI::DiResolver::Resolve<Managers::Scenes::IScenesManager>();
    // Without a scenes manager the list is empty, and the VIP screens are still built, just
    // without level cards.
    if (scenes == nullptr) return cards;
    for (const auto& level : scenes->CurrentVIPLevelDatasList()) {
        if (!level) continue;
        VipLevelCard card;
        card.level = level;
        // A level whose file cannot be read still gets a card, in the default colours and with the
        // default distance of 1000.
        card.look = VipLevelLook::For(*level).value_or(VipLevelLook{});
        cards.push_back(card);
    }
    return cards;
}

// A VIP level button: the level's colours, its name, its progression and a lock.
void LevelButton(Shop::VIPController& vip, RectTransform* parent, const VipLevelCard& card, float x, float y,
                 bool withProgress) {
    // Serves both screens: the offer uses the short card, the menu the tall one with its progress
    // bar. All the decoration ignores touches so that the whole card acts as one button.
    const std::string name = "VipLevel_" + card.level->levelName;
    const float height = withProgress ? 360.0f : 180.0f;
    Engine::UI::Button* button = W::Button(
        name, parent, W::At({0.5f, 1.0f}, {x, y}, {420, height}, card.look.sky, 48, "UI/RoundedRect"), "",
        W::At({0.5f, 0.5f}, {0, 0}, {10, 10}, Color::white(), 10));
    Engine::Transform* t = button->transform();
    // The ground takes the lower 42 % of the card: 151.2 of 360, or 75.6 of 180. Its pivot at the
    // bottom keeps it on the card's lower edge at either height.
    auto groundAt =
        W::At({0.5f, 0.0f}, {0, 0}, {420, height * 0.42f}, card.look.ground, 48, "UI/RoundedRect");
    groundAt.pivot = {0.5f, 0.0f};
    W::Panel("Ground", t, groundAt)->raycastTarget = false;
    W::Panel("Plane", t, W::At({1.0f, 1.0f}, {-60, -50}, {84, 84}, Color::white(), 48, "Game/Plane"))
        ->raycastTarget = false;
    const LayoutAt nameAt = withProgress ? W::At({0.5f, 1.0f}, {0, -140}, {400, 70}, Color::white(), 44)
                                         : W::At({0.5f, 0.0f}, {0, 4}, {400, 70}, Color::white(), 40);
    W::Label("Name", t, nameAt, card.level->levelName);
    auto* component = button->gameObject()->AddComponent<qmr::VIPLevelsMenuSelectLevelButton>();
    component->button = button;
    component->levelData = card.level;
    // The distance is set even on the card without a bar; the component receives it the same way
    // on both screens.
    component->endDistance = card.look.endDistance;
    component->vipController = &vip;
    // On a short card the bar and the percent text stay unset, so the component has to work
    // without them.
    if (withProgress) {
        Engine::UI::Image* track =
            W::Panel("Progress", t,
                     W::At({0.5f, 0.0f}, {0, 90}, {360, 44}, Color(0, 0, 0, 0.45f), 48, "UI/RoundedRect"));
        track->raycastTarget = false;
        // The fill is 8 smaller than its track in both directions, which leaves a rim of 4 all
        // round when it is full.
        Engine::UI::Image* fill =
            W::Panel("Fill", track->transform(), W::At({0.5f, 0.5f}, {0, 0}, {352, 36}, kGold, 48));
        fill->raycastTarget = false;
        fill->SetType(Engine::UI::Image::Type::Filled);
        fill->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
        // Bar and text both start at zero, so they agree until the first real progress is written.
        fill->SetFillAmount(0.0f);
        component->progressionScrollbar = fill;
        component->scrollbarPercentTxt = W::Label(
            "Percent", track->transform(), W::At({0.5f, 0.5f}, {0, 0}, {340, 40}, Color::white(), 32), "0%");
        W::Label("Play", t, W::At({0.5f, 0.0f}, {0, 20}, {400, 60}, kGold, 42), W::L("Vip.PlayLevel"));
    }
    // The lock is created last so that it is drawn over the sky, ground and name. The component
    // gets its object and can switch it on or off.
    Engine::UI::Image* lock =
        W::Panel("Lock", t, W::At({0.0f, 1.0f}, {55, -50}, {76, 76}, Color::white(), 48, "Game/Lock"));
    lock->raycastTarget = false;
    component->lockIcon = lock->gameObject();
}

// Fills the controller's own fields: its canvas group and the two button layouts.
void BuildOffer(GameObject* root, Shop::VIPController& vip, const std::vector<VipLevelCard>& cards) {
    GameObject* go = GameObject::Create("VipOffer", root->transform());
    go->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The group is on the offer's own object and not on the shared root, so hiding the offer does
    // not hide the menu.
    vip.vipCanvasGroup = HiddenGroup(go);
    RectTransform* box = Box(go, "OfferBox", "Vip.Title", 1380);
    W::Label("Perks", box, W::At({0.5f, 1.0f}, {0, -210}, {900, 140}, Color::white(), 44), W::L("Vip.Perks"));
    W::Label("LevelsTitle", box, W::At({0.5f, 1.0f}, {0, -345}, {900, 70}, kGold, 44), W::L("Vip.Levels"));
    // There is room for two levels, and further ones are left out. Cards of 420 at x = -225 and
    // 225 span -435 to -15 and 15 to 435, a gap of 30.
    for (size_t i = 0; i < cards.size() && i < 2; ++i)
        LevelButton(vip, box, cards[i], i == 0 ? -225.0f : 225.0f, -420, false);
    // Both layouts are built in the same place with their own buttons and price labels, and the
    // controller holds both. They are meant as alternatives for one spot, so a change to the
    // position must be made in both calls.
    vip.yearFocus = ButtonLayout(vip, box, "YearFocus", Offer::Yearly, -600);
    vip.monthFocus = ButtonLayout(vip, box, "MonthFocus", Offer::Monthly, -600);
    W::Label("Renews", box, W::At({0.5f, 0.0f}, {0, 110}, {900, 60}, Color(0.8f, 0.8f, 0.9f, 1), 30),
             W::L("Vip.Renews"));
    Engine::Ref<Shop::VIPController> ref(&vip);
    W::Button("Privacy", box, W::At({0.5f, 0.0f}, {0, 50}, {520, 60}, Color(0, 0, 0, 0), 48),
              W::L("Vip.Privacy"), W::At({0.5f, 0.5f}, {0, 0}, {500, 56}, Color(0.6f, 0.8f, 1, 1), 32))
        ->onClick.Subscribe(go, [ref] {
            if (auto* v = ref.get()) v->OpenPrivacy();
        });
    // Closing goes through the controller, so the screen's state changes there and not only on the
    // canvas group.
    CloseButton(box)->onClick.Subscribe(go, [ref] {
        if (auto* v = ref.get()) v->SetScreenState(false);
    });
}

void BuildMenu(GameObject* root, Shop::VIPController& vip, const std::vector<VipLevelCard>& cards) {
    GameObject* go = GameObject::Create("VipMenu", root->transform());
    go->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* box = Box(go, "MenuBox", "Vip.DailyReward", 1300);
    // Makes one reward column, an icon with an empty amount label under it, and returns the label.
    // The calls below place three of them at x = -300, 0 and 300.
    auto amount = [box](const char* name, float x, const char* icon) {
        W::Panel(std::string(name) + "Icon", box,
                 W::At({0.5f, 1.0f}, {x, -290}, {120, 120}, Color::white(), 48, icon))
            ->raycastTarget = false;
        return W::Label(name, box, W::At({0.5f, 1.0f}, {x, -400}, {280, 80}, Color::white(), 56), "");
    };
    // The buttons are children before the menu component wakes, so it finds them.
    W::Label("LevelsTitle", box, W::At({0.5f, 1.0f}, {0, -800}, {900, 70}, kGold, 48), W::L("Vip.Levels"));
    // These must stay above the line that adds the menu component. They take the tall form, with
    // progress, and again at most two levels.
    for (size_t i = 0; i < cards.size() && i < 2; ++i)
        LevelButton(vip, box, cards[i], i == 0 ? -225.0f : 225.0f, -890, true);
    auto* menu = go->AddComponent<qmr::VIPLevelSelectionCanvas>();
    // The menu has a group of its own, separate from the offer's, so the two screens open and
    // close independently.
    menu->canvasGroup = HiddenGroup(go);
    menu->amount_coins_txt = amount("VipMenuCoins", -300, "Game/Coin");
    menu->amount_gemsskip_txt = amount("VipMenuSkipits", 0, "Game/Skipit");
    menu->amount_pt_txt = amount("VipMenuTickets", 300, "Game/Ticket");
    menu->timer_text =
        W::Label("VipMenuTimer", box, W::At({0.5f, 1.0f}, {0, -520}, {800, 80}, kGold, 52), "");
    menu->claimBtn = Action(box, "Claim", -660, W::L("Vip.Claim"), kBuy);
    // Claim and close get no click handler here; the menu component receives the buttons instead.
    menu->closeBtn = CloseButton(box);
    vip.vipMenu = menu;
}

// Uses a canvas of its own with its own sorting order, so the button does not depend on the state
// of the VIP screens.
qmr::FloatingVIPButtonCanvas* BuildFloatingButton() {
    GameObject* root = W::Canvas("FloatingVIPButtonCanvas", VipScreenBuilder::FloatingSortingOrder);
    auto* floating = root->AddComponent<qmr::FloatingVIPButtonCanvas>();
    floating->canvasGroup = HiddenGroup(root);
    Engine::UI::Button* button =
        W::Button("VipButton", root->transform(),
                  W::At({0.0f, 0.5f}, {22, -197}, {150, 150}, kGold, 48, "UI/RoundedRect"), "VIP",
                  W::At({0.5f, 0.5f}, {0, 0}, {140, 90}, Color(0.35f, 0.2f, 0.05f, 1), 52));
    floating->vipFloatingButton = button;
    // The speech bubble over the button, growing from its tail (clear of the panels beside it).
    auto bubbleAt = W::At({0.0f, 1.0f}, {0, 14}, {200, 80}, Color::white(), 48, "UI/RoundedRect");
    // The pivot in the lower left corner makes scaling start there, beside the tail, so the bubble
    // grows up and to the right. From the button's left edge it reaches 200, which is 50 past the
    // 150-wide button.
    bubbleAt.pivot = {0.0f, 0.0f};
    Engine::UI::Image* bubble = W::Panel("Bubble", button->transform(), bubbleAt);
    bubble->raycastTarget = false;
    W::Panel("BubbleTail", bubble->transform(),
             W::At({0.0f, 0.0f}, {30, -14}, {30, 30}, Color::white(), 48, "UI/White"))
        ->raycastTarget = false;
    W::Label("BubbleText", bubble->transform(), W::At({0.5f, 0.5f}, {0, 0}, {190, 70}, kDarkText, 34),
             W::L("Vip.Bubble"));
    floating->bubbleTransform = bubble->transform();
    // The badge's object and its text are handed over separately, so the badge can be hidden as a
    // whole or just given a new text.
    Engine::UI::Image* badge =
        W::Panel("Badge", button->transform(),
                 W::At({1.0f, 1.0f}, {-10, -10}, {64, 64}, Color(0.9f, 0.2f, 0.2f, 1), 48, "UI/RoundedRect"));
    badge->raycastTarget = false;
    floating->notification = badge->gameObject();
    floating->notificationTxt = W::Label("BadgeText", badge->transform(),
                                         W::At({0.5f, 0.5f}, {0, 0}, {60, 60}, Color::white(), 40), "");
    // Hidden until the level's set-up offers it.
    root->SetActive(false);
    // The object is inactive now but the pointer stays usable; showing the button takes activating
    // its object as well as its canvas group.
    return floating;
}

}  // namespace

std::string VipScreenBuilder::PrivacyPolicyUrl() {
    std::optional<nlohmann::json> data = Engine::Resources::Load(ContentPath);
    // The pointer refers into the loaded document, which lives until the function returns, so the
    // text is copied out at the end. Each condition protects the next: no document, not an object,
    // no such key.
    const nlohmann::json* url = data && data->is_object() && data->contains("privacyPolicyUrl")
                                    ? &(*data)["privacyPolicyUrl"]
                                    : nullptr;
    // A value of another type counts as missing. The result is then an empty string with a
    // warning, and building the screens goes on.
    if (url == nullptr || !url->is_string()) {
        Engine::Debug::LogWarning(std::string("[VIP] ") + ContentPath +
                                  ".json has no privacyPolicyUrl text; the privacy link opens nothing");
        return {};
    }
    return url->get<std::string>();
}

// Always returns a controller, even without levels or a privacy link. The new objects replace
// whatever the scene references held in these two fields.
Shop::VIPController* VipScreenBuilder::Build(Levels::LevelSceneReferences& refs) {
    GameObject* root = W::Canvas("VIPCanvas", SortingOrder);
    auto* vip = root->AddComponent<Shop::VIPController>();
    // The screens are built whether VIP is enabled or not. The setting is passed on as a flag, and
    // the controller has it before any button exists.
    vip->ConfigEnabled = Core::Config::ABConfigsHandler::vIPConfig.enabled;
    vip->privacyPolicyUrl = PrivacyPolicyUrl();
    // Collected once, so both screens show the same levels in the same order with the same looks.
    const std::vector<VipLevelCard> cards = VipLevelCards();
    BuildOffer(root, *vip, cards);
    BuildMenu(root, *vip, cards);
    refs.vipController = vip;
    refs.openVIPButton = BuildFloatingButton();
    return vip;
}

}  // namespace Game::Content::Store
