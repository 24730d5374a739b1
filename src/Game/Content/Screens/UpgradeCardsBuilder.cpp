/*
 * Builds the slingshot, engine and income upgrade cards twice, in a plain and an improved look,
 * and gives the panel the set its A/B record selects. Build prepares the sprites and a shared coin
 * asset, then calls BuildCard and BuildCardV2 for each kind. Both go through CardOn for the logic
 * components, add their own pictures and labels under the look, and finish with the shared
 * free-upgrade window and, for income, the multiplier labels. Components find their widgets
 * through the fields set here, so a widget left unassigned is out of their reach.
 */
#include "Game/Content/Screens/UpgradeCardsBuilder.h"

#include <cctype>
#include <memory>
#include <string>

#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/IncomeUpgradeButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Buttons/Others/UpgradeCardButton.h"
#include "Game/UI/Others/ABGemSelectors.h"
#include "Game/UI/Others/TierLevelIcon.h"
#include "Game/UI/Others/UpgradeCard.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/Upgrades/UpgradeCardViewV2.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteAsset.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

using Engine::Color;
using Engine::Vector2;
using Engine::UI::SpriteLibrary;
using UI::Others::UpgradeCard;
using Type = Managers::Upgrades::UpgradeType;

namespace {

constexpr int kStepIcons = 5;

// What sets one card apart from the next. x is the offset from the holder's centre; colour fills
// the whole plain card but only the title strip of the improved one.
struct CardKind {
    Type type;
    const char* name;
    const char* title;
    const char* icon;
    float x;
    Color colour;
};

// Both looks share this row. It is stored on the card as tierLevelIconsParent, and each picture
// under it carries a TierLevelIcon that starts switched off.
void BuildStepIcons(UpgradeCard& card, Engine::Transform* parent) {
    Engine::UI::RectTransform* row =
        ScreenWidgets::Rect("UpgradeCardSteps", parent, ScreenWidgets::At({0.5f, 0.0f}, {0, 108}, {250, 36}));
    card.tierLevelIconsParent = row->transform();
    const auto off = SpriteLibrary::Get("UI/Ring");
    const auto on = SpriteLibrary::Get("UI/Circle");
    for (int i = 0; i < kStepIcons; ++i) {
        // Centres the row on its parent: five icons at a step of 48 land at -96, -48, 0, 48 and
        // 96.
        const float x = (static_cast<float>(i) - (kStepIcons - 1) * 0.5f) * 48.0f;
        Engine::UI::Image* image = ScreenWidgets::Panel(
            "Step" + std::to_string(i), row->transform(),
            ScreenWidgets::At({0.5f, 0.5f}, {x, 0}, {34, 34}, Color(1.0f, 0.85f, 0.3f, 1.0f)));
        image->raycastTarget = false;
        auto* icon = image->gameObject()->AddComponent<UI::Others::TierLevelIcon>();
        icon->image = image;
        icon->offSprite = off;
        icon->onSprite = on;
        icon->ToggleOn(false);
    }
}

/// One way of paying inside the free-upgrade window: a button filling it, shown only in its
/// variant of the gem A/B record.
Engine::UI::Button* PaymentChoice(const char* name, Engine::Transform* window, bool gemVariant) {
    Engine::UI::RectTransform* rt = ScreenWidgets::Stretch(name, window);
    // The object has no picture of its own, so a fully transparent image gives the button an area
    // that can be pressed.
    auto* hit = rt->gameObject()->AddComponent<Engine::UI::Image>();
    hit->SetColor(Color(0, 0, 0, 0));
    auto* button = rt->gameObject()->AddComponent<Engine::UI::Button>();
    rt->gameObject()->AddComponent<UI::Others::ABGemEnabler>()->onGemEnable = gemVariant;
    // Sets the starting state to match the record straight away. The two choices in a window pass
    // opposite values for gemVariant, so exactly one of them starts active.
    rt->gameObject()->SetActive(Core::Config::ABConfigsHandler::gemConfig.useGems == gemVariant);
    return button;
}

// Reads card.upgradeType to form the video type, so the type must be set on the card first; CardOn
// does that. Both ways of paying are built and wired whatever the record says, and they fill the
// same area.
void BuildFreeUpgradeWindow(UpgradeCard& card, Engine::Transform* parent) {
    Engine::UI::Image* window =
        ScreenWidgets::Panel("FreeUpgradeWindow", parent,
                             ScreenWidgets::At({0.5f, 1.0f}, {0, 125}, {300, 110},
                                               Color(0.35f, 0.2f, 0.6f, 1.0f), 40.0f, "UI/RoundedRect"));
    // The window's plate takes no presses; the choice inside it does.
    window->raycastTarget = false;
    // By video (or a skipit).
    Engine::UI::Button* byVideo = PaymentChoice("FreeUpgradeByVideo", window->transform(), false);
    auto* rv = byVideo->gameObject()->AddComponent<UI::Buttons::Others::RVButton>();
    rv->button = byVideo;
    // The video types analytics knows: "slingshotUpgrade", "engineUpgrade", "incomeUpgrade".
    std::string type = UpgradeCard::TypeName(card.upgradeType);
    // Only the first letter is lowered, so "Slingshot" becomes "slingshot" and rvType
    // "slingshotUpgrade". The cast to unsigned char is needed because tolower is undefined for
    // negative char values.
    if (!type.empty()) type[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(type[0])));
    rv->rvType = type + "Upgrade";
    Engine::UI::Image* video = ScreenWidgets::Panel(
        "FreeUpgradeVideoIcon", byVideo->transform(),
        ScreenWidgets::At({0.0f, 0.5f}, {16, 0}, {80, 80}, Color::white(), 48.0f, "Game/Video"));
    video->raycastTarget = false;
    rv->videoIconImage = video;
    ScreenWidgets::Label("FreeUpgradeText", byVideo->transform(),
                         ScreenWidgets::At({0.5f, 0.5f}, {40, 0}, {190, 90}, Color::white(), 44.0f),
                         ScreenWidgets::L("Upgrades.Free"));
    // By gems, at a price that rises with each use.
    Engine::UI::Button* byGems = PaymentChoice("FreeUpgradeByGems", window->transform(), true);
    auto* gem = byGems->gameObject()->AddComponent<UI::Buttons::Others::GemButton>();
    gem->button = byGems;
    Engine::UI::Image* gemIcon = ScreenWidgets::Panel(
        "FreeUpgradeGemIcon", byGems->transform(),
        ScreenWidgets::At({0.0f, 0.5f}, {20, 0}, {76, 76}, Color::white(), 48.0f, "Game/Gem"));
    gemIcon->raycastTarget = false;
    gem->gemIconImage = gemIcon;
    gem->priceText =
        ScreenWidgets::Label("FreeUpgradeGemPrice", byGems->transform(),
                             ScreenWidgets::At({0.5f, 0.5f}, {40, 0}, {190, 90}, Color::white(), 54.0f), "1");
    card.freeUpgradeWindow = window->gameObject();
    card.rvButton = rv;
    card.gemButton = gem;
    // Starts hidden; the card reaches it through freeUpgradeWindow.
    window->gameObject()->SetActive(false);
}

/// The income card's multiplier label over its picture, and the label that flies into it when a
/// new income tier starts; the picture shows the tier's income image.
void AttachIncomeButton(UpgradeCard& card, Engine::UI::Image* picture, Engine::Transform* look,
                        const std::string& prefix, Vector2 labelAt) {
    // Cards of the other types leave here unchanged, so callers need not check the type.
    if (card.upgradeType != Type::Income) return;
    // Replaces the background that CardOn stored, so this has to run after CardOn.
    card.backgroundImage = picture;
    auto* income = card.gameObject()->AddComponent<UI::Buttons::Others::IncomeUpgradeButton>();
    income->upgradeButton = &card;
    Engine::UI::Text* label = ScreenWidgets::Label(
        prefix + "IncomeMultiplier", look,
        ScreenWidgets::At({0.5f, 0.5f}, labelAt, {150, 60}, Color(1.0f, 0.92f, 0.35f, 1.0f), 48.0f), "x1");
    label->SetBold(true);
    income->multiplierLabelText = label;
    // An empty marker 70 units above the top edge of the look, used only for its position.
    Engine::UI::RectTransform* point = ScreenWidgets::Rect(
        prefix + "IncomeIncreasePoint", look, ScreenWidgets::At({0.5f, 1.0f}, {0, 70}, {10, 10}));
    income->createNewTierMultiplierIncreaseLabelPoint = point->transform();
    Engine::UI::Text* flying = ScreenWidgets::Label(
        prefix + "IncomeIncreaseLabel", look,
        ScreenWidgets::At({0.5f, 0.5f}, {0, 0}, {240, 90}, Color(0.45f, 1.0f, 0.5f, 1.0f), 64.0f), "+1");
    flying->SetBold(true);
    // The label is a template, so it stays hidden itself.
    flying->gameObject()->SetActive(false);
    income->newTierMultiplierIncreaseLabelTemplate = flying->gameObject();
}

/// The card's logic and press on its background; look receives the faded part of the look.
UpgradeCard* CardOn(const CardKind& kind, Engine::UI::Image* background, Engine::UI::RectTransform*& look) {
    // The logic components all go on the background's own object, which makes the entire card the
    // press area. The look is a stretched child made here and handed back through the reference,
    // so the caller can pass in a null pointer.
    Engine::GameObject* go = background->gameObject();
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* cardButton = go->AddComponent<UI::Buttons::Others::UpgradeCardButton>();
    cardButton->button = button;
    auto* card = go->AddComponent<UpgradeCard>();
    card->upgradeType = kind.type;
    // A card the wallet does not cover stays pressable: the press answers with a shake and a toast.
    card->isNewUi = true;
    card->upgradeCardButton = cardButton;
    card->backgroundImage = background;
    card->canvasGroup = go->AddComponent<Engine::UI::CanvasGroup>();
    look = ScreenWidgets::Stretch("Look", go->transform());
    // A second group, apart from the one on the card: fading the look leaves the background and
    // anything parented directly to the card at full strength.
    card->upgradeWindowCanvasGroup = look->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    return card;
}

// The plain look: icon at the top left, title and level at the top right, steps and price along
// the bottom.
UpgradeCard* BuildCard(const CardKind& kind, Engine::Transform* parent,
                       const std::shared_ptr<Engine::UI::SpriteAsset>& coins) {
    LayoutElement builtIn =
        ScreenWidgets::At({0.5f, 0.5f}, {kind.x, 0}, {320, 300}, kind.colour, 48.0f, "UI/RoundedRect");
    Engine::UI::Image* background = ScreenWidgets::Panel(kind.name, parent, builtIn);
    Engine::GameObject* go = background->gameObject();
    Engine::UI::RectTransform* look = nullptr;
    UpgradeCard* card = CardOn(kind, background, look);
    Engine::UI::Image* icon = ScreenWidgets::Panel(
        "UpgradeCardIcon", look->transform(),
        ScreenWidgets::At({0.0f, 1.0f}, {14, -14}, {110, 110}, Color::white(), 48.0f, kind.icon));
    icon->raycastTarget = false;
    Engine::UI::Text* title =
        ScreenWidgets::Label("UpgradeCardTitle", look->transform(),
                             ScreenWidgets::At({1.0f, 1.0f}, {-8, -18}, {190, 56}, Color::white(), 40.0f),
                             ScreenWidgets::L(std::string("Upgrades.") + UpgradeCard::TypeName(kind.type)));
    (void)title;
    card->levelText = ScreenWidgets::Label(
        "UpgradeCardLevel", look->transform(),
        ScreenWidgets::At({1.0f, 1.0f}, {-8, -80}, {190, 48}, Color(1, 1, 0.8f, 1), 36.0f), "LVL 1");
    BuildStepIcons(*card, look->transform());
    card->priceText =
        ScreenWidgets::Label("UpgradeCardPrice", look->transform(),
                             ScreenWidgets::At({0.5f, 0.0f}, {0, 18}, {300, 80}, Color::white(), 54.0f), "");
    // Gives the label the coin asset, which lets the price text show the coin inline.
    card->priceText->SetSpriteAsset(coins);
    // Parented to the card and not to the look, so the window does not fade with it; being added
    // later, it also draws over the look.
    BuildFreeUpgradeWindow(*card, go->transform());
    // The income picture is the card's icon, so the icon has to exist by now.
    AttachIncomeButton(*card, icon, look->transform(), "", {-90, 30});
    return card;
}

/// The improved look: a light card with a title strip, the level in a circle at its corner, a
/// big icon and the price on a buy button; the view swaps their sprites by the card's state.
UpgradeCard* BuildCardV2(const CardKind& kind, Engine::Transform* parent,
                         const std::shared_ptr<Engine::UI::SpriteAsset>& coins) {
    using W = ScreenWidgets;
    // The prefix keeps the object names apart from those of the plain card of the same kind.
    const std::string name = std::string("V2") + kind.name;
    Engine::UI::Image* background = W::Panel(
        name, parent,
        W::At({0.5f, 0.5f}, {kind.x, 10}, {316, 330}, Color(0.96f, 0.95f, 0.9f, 1), 48.0f, "UI/RoundedRect"));
    Engine::GameObject* go = background->gameObject();
    Engine::UI::RectTransform* look = nullptr;
    UpgradeCard* card = CardOn(kind, background, look);
    auto* view = go->AddComponent<UI::Upgrades::UpgradeCardViewV2>();
    card->viewV2 = view;
    // The view receives the sprites for each state up front; the images below start with the
    // default ones and are stored in the view so that it can change them.
    view->upgradeButtonDefaultSprite = SpriteLibrary::Get("Game/CardButton");
    view->upgradeButtonGreySprite = SpriteLibrary::Get("Game/CardButtonGrey");
    view->defaultCurrencyTitleSprite = SpriteLibrary::Get("Game/CardTitle");
    view->notEnoughCurrencyTitleSprite = SpriteLibrary::Get("Game/CardTitleNoCoins");
    view->maxLevelTitleSprite = SpriteLibrary::Get("Game/CardTitleMax");
    view->defaultCurrencyCircleSprite = SpriteLibrary::Get("Game/CardCircle");
    view->notEnoughCurrencyCircleSprite = SpriteLibrary::Get("Game/CardCircleNoCoins");
    view->titleColor = kind.colour;

    Engine::UI::Image* strip = W::Panel("V2UpgradeCardTitleStrip", look->transform(),
                                        W::At({0.5f, 1.0f}, {0, -10}, {296, 64}, kind.colour, 48.0f));
    strip->SetSprite(view->defaultCurrencyTitleSprite);
    strip->SetType(Engine::UI::Image::Type::Sliced);
    strip->raycastTarget = false;
    view->titleImage = strip;
    W::FillLabel(strip->transform(), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 36.0f),
                 W::L(std::string("Upgrades.") + UpgradeCard::TypeName(kind.type)));
    Engine::UI::Image* icon =
        W::Panel("V2UpgradeCardIcon", look->transform(),
                 W::At({0.5f, 0.5f}, {0, 30}, {130, 130}, Color::white(), 48.0f, kind.icon));
    icon->raycastTarget = false;
    view->mainIconImage = icon;

    Engine::UI::Image* circle = W::Panel("V2UpgradeCardLevelCircle", look->transform(),
                                         W::At({0.0f, 1.0f}, {-14, -60}, {92, 92}, Color::white(), 48.0f));
    circle->SetSprite(view->defaultCurrencyCircleSprite);
    circle->SetPreserveAspect(true);
    circle->raycastTarget = false;
    view->levelCircleImage = circle;
    view->levelText = W::FillLabel(circle->transform(),
                                   W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color(1, 0.9f, 0.4f, 1), 40.0f), "1");
    view->levelText->SetBold(true);
    // Card and view share one label for the level, so a text set through either shows in the same
    // place.
    card->levelText = view->levelText;
    // As large as the level circle and added after its number, so it covers both when switched on.
    Engine::UI::Image* maxCircle = W::Panel("V2UpgradeCardMaxCircle", circle->transform(),
                                            W::At({0.5f, 0.5f}, {0, 0}, {92, 92}, Color::white(), 48.0f));
    maxCircle->SetSprite(view->maxLevelTitleSprite);
    maxCircle->raycastTarget = false;
    W::FillLabel(maxCircle->transform(),
                 W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.35f, 0.2f, 0.02f, 1), 30.0f),
                 W::L("Upgrades.Max"));
    maxCircle->gameObject()->SetActive(false);
    view->maxLevelCircleObject = maxCircle->gameObject();

    BuildStepIcons(*card, look->transform());
    if (auto* row = card->tierLevelIconsParent.get())
        if (auto* rt = row->gameObject()->GetComponent<Engine::UI::RectTransform>())
            rt->SetAnchoredPosition({0, 112});
    Engine::UI::Image* upgrade = W::Panel("V2UpgradeCardButton", look->transform(),
                                          W::At({0.5f, 0.0f}, {0, 8}, {290, 96}, Color::white()));
    upgrade->SetSprite(view->upgradeButtonDefaultSprite);
    upgrade->SetType(Engine::UI::Image::Type::Sliced);
    // The buy button is only a picture: raycasts are off so that the press reaches the card's
    // button on the background.
    upgrade->raycastTarget = false;
    view->upgradeButtonImage = upgrade;
    view->priceStaticText =
        W::Label("V2UpgradeCardPriceCaption", upgrade->transform(),
                 W::At({0.5f, 1.0f}, {0, -15}, {260, 26}, Color::white(), 20.0f), W::L("Upgrades.Upgrade"));
    card->priceText = W::Label("V2UpgradeCardPrice", upgrade->transform(),
                               W::At({0.5f, 0.5f}, {0, -14}, {280, 56}, Color::white(), 44.0f), "");
    card->priceText->SetSpriteAsset(coins);
    // The price label is shared by card and view in the same way as the level label.
    view->priceText = card->priceText;
    Engine::UI::Image* maxButton = W::Panel("V2UpgradeCardMaxButton", upgrade->transform(),
                                            W::At({0.5f, 0.5f}, {0, 0}, {290, 96}, Color::white()));
    // Overrides the fixed size given above: anchors from corner to corner with zero offsets make
    // it fill the upgrade button exactly.
    maxButton->rectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    maxButton->SetSprite(view->maxLevelTitleSprite);
    maxButton->SetType(Engine::UI::Image::Type::Sliced);
    maxButton->raycastTarget = false;
    W::FillLabel(maxButton->transform(),
                 W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.35f, 0.2f, 0.02f, 1), 44.0f),
                 W::L("Upgrades.Max"));
    // Last child of the upgrade button, so once shown it covers the caption and the price.
    maxButton->gameObject()->SetActive(false);
    view->maxLevelButtonObject = maxButton->gameObject();

    // A slingshot level inside its tier: "+ Power" pops over the icon and drops into it.
    if (kind.type == Type::Slingshot) {
        Engine::UI::RectTransform* spawn =
            W::Rect("V2UpgradeCardPowerPoint", look->transform(), W::At({0.5f, 0.5f}, {0, 150}, {10, 10}));
        view->incrementTextAnimationSpawnPoint = spawn->transform();
        // The label's target is the icon itself, so moving the icon in the layout moves the target
        // too.
        view->incrementTextAnimationMovePoint = icon->transform();
        Engine::UI::Text* label =
            W::Label("V2UpgradeCardPowerLabel", look->transform(),
                     W::At({0.5f, 0.5f}, {0, 0}, {300, 80}, Color(0.3f, 0.95f, 0.4f, 1), 56.0f), "+");
        label->SetBold(true);
        label->gameObject()->SetActive(false);
        view->incrementAnimationTextTemplate = label->gameObject();
    }
    BuildFreeUpgradeWindow(*card, go->transform());
    // Same steps as for the plain card, with the prefix in the names and the multiplier moved to
    // the right of the icon's centre.
    AttachIncomeButton(*card, icon, look->transform(), "V2", {80, -20});
    return card;
}

}  // namespace

// Appends three cards to panel.cards, in the order slingshot, engine, income, without clearing the
// list first, so it is meant to run once for a panel.
void UpgradeCardsBuilder::Build(UI::Panel::Upgrades::UpgradesPanel& panel, Engine::Transform* parent) {
    // Must come before the sprite lookups here and in the card builders.
    GameSprites::Register();
    // Cards stand 340 apart, which leaves a gap of 20 between the plain ones (320 wide) and 24
    // between the improved ones (316 wide).
    const CardKind kinds[] = {
        {Type::Slingshot, "SlingshotUpgradeCard", "Slingshot", "Game/Tier_1", -340.0f,
         Color(1.0f, 0.6f, 0.15f, 1)},
        {Type::Engine, "EngineUpgradeCard", "Engine", "Game/Plane", 0.0f, Color(0.25f, 0.55f, 1.0f, 1)},
        {Type::Income, "IncomeUpgradeCard", "Income", "Game/Income_1", 340.0f, Color(0.3f, 0.8f, 0.35f, 1)}};
    // The prices' inline sprite 0 is the coin.
    auto coins = std::make_shared<Engine::UI::SpriteAsset>();
    coins->name = "UpgradeCardCoins";
    coins->sprites.push_back(SpriteLibrary::Get("Game/Coin"));
    // Both holders stand in the panel; the improved one is used when its A/B record is on.
    Engine::UI::RectTransform* plain = ScreenWidgets::Stretch("UpgradeCardsDefault", parent);
    Engine::UI::RectTransform* improved = ScreenWidgets::Stretch("UpgradeCardsV2", parent);
    // Read once. The same value picks the cards for the panel and the active holder, so the two
    // cannot disagree; a later change of the record does not switch the look.
    const bool useImproved = Core::Config::ABConfigsHandler::upgradesUiImprovementsConfig.enabled;
    for (const CardKind& kind : kinds) {
        UpgradeCard* a = BuildCard(kind, plain, coins);
        UpgradeCard* b = BuildCardV2(kind, improved, coins);
        // The card that is not chosen still exists under its inactive holder, but the panel does
        // not know of it.
        panel.cards.emplace_back(useImproved ? b : a);
    }
    plain->gameObject()->SetActive(!useImproved);
    improved->gameObject()->SetActive(useImproved);
}

}  // namespace Game::Content::Screens
