// Upgrade cards: a purchase with exactly the price, the step icons of a tier, the one card that
// may open its free-upgrade window, the Idle-only rule, and the income card's multiplier label
// with its new-tier show.

#include <gtest/gtest.h>

#include "../Support/FakeAdsSdk.h"
#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/UpgradeCardsBuilder.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Upgrades/UpgradesManager.h"
#include "Game/Shop/IShopEvents.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Signals/HangarOpenRequestedSignal.h"
#include "Game/Signals/IncomeTierUpgradedSignal.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Game/Signals/UniverseScreenVisibilityChangedSignal.h"
#include "Game/Signals/VipScreenVisibilityChangedSignal.h"
#include "Game/UI/Buttons/Others/IncomeUpgradeButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Buttons/Others/UpgradeCardButton.h"
#include "Game/UI/Others/HUD.h"
#include "Game/UI/Others/TierLevelIcon.h"
#include "Game/UI/Others/UpgradeCard.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/Upgrades/UpgradeCardViewV2.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "ScreensFixture.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"
#include "platform/Haptics/Haptics.h"
#include "platform/PublisherSdk/JsonLinesAnalytics.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace ScreensTest {
namespace {

using Game::Core::GameStates::GameState;
using Game::Managers::Upgrades::UpgradeType;
using Game::UI::Others::UpgradeCard;

// Runs real upgrade cards, made by the game's own builder, against the fixture's save and upgrade
// managers, with a fake ads SDK and this hand-driven state machine. A test sets coins and levels,
// presses a card's button and then reads the outcome from the save, the texts and sprites, the
// signals and the recorded analytics. Services are assigned by hand after the build and before the
// next frame. Spending down to too few coins opens a card's free-upgrade window, so tests that buy
// again first send the gameplay set-up signal to close it.
class FakeStateMachine : public Game::Core::GameStates::IGameStateMachine {
public:
    GameState state = GameState::Idle;
    GameState ActiveState() const override { return state; }
    bool Is(GameState s) const override { return state == s; }
    // The new state is stored before the signal goes out, so a listener that asks ActiveState
    // while handling it already gets the new one.
    void ChangeState(GameState next) override {
        const GameState previous = state;
        state = next;
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().Dispatch(previous, next);
    }
};

// Shared ground for the card tests: one panel with its cards, wired to services that live as long
// as the fixture. The derived fixtures add the income button or a second, improved panel on top of
// it.
class UpgradeCardsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Platform::PublisherSdk::PublisherSdk::Set(&sdk);
        // Each formula is a plain number, so a price stays the same at every level and the tests
        // can count coins exactly: 150, 100 and 120.
        configs.economy->EngineUpgradePriceFormula = "150";
        configs.economy->SlingshotUpgradePriceFormula = "100";
        configs.economy->IncomeUpgradePriceFormula = "120";
        Enter(pool[0]);
        auto* analyticsObject = Engine::GameObject::Create("Analytics");
        analytics = analyticsObject->AddComponent<Game::Managers::Analytics::MyAnalyticsManager>();
        analytics->persistentDataManager = manager.get();
        analytics->scenesManager = scenesManager;

        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::RectTransform>();
        canvas->AddComponent<Engine::UI::Canvas>();
        auto* panelObject = Engine::GameObject::Create("UpgradesPanel", canvas->transform());
        panelObject->AddComponent<Engine::UI::RectTransform>();
        panel = panelObject->AddComponent<Game::UI::Panel::Upgrades::UpgradesPanel>();
        Game::Content::Screens::UpgradeCardsBuilder::Build(*panel, panelObject->transform());
        // The builder makes the cards without services, so each gets them here. A card that is
        // added to the panel is covered by the loop, but a new service field on the card needs its
        // own line.
        for (const auto& ref : panel->cards) {
            UpgradeCard* card = ref.get();
            card->persistentDataManager = manager.get();
            card->upgradesManager = upgradesManager;
            card->scenesManager = scenesManager;
            card->myAnalyticsManager = analytics;
            card->gameStateMachine = &states;
        }
        // The first frames after the build; by now every card has its services, which its start-up
        // code may need.
        Frames(2);
    }
    void TearDown() override {
        // The global SDK pointer refers to a member of this fixture, so it is cleared before that
        // member is destroyed.
        Platform::PublisherSdk::PublisherSdk::Set(nullptr);
        ScreensFixture::TearDown();
    }

    UpgradeCard* Card(UpgradeType type) { return panel->GetCard(type); }
    // Goes through the card's real button, so whatever guards the press is tested along with the
    // purchase.
    static void Press(UpgradeCard* card) { card->upgradeCardButton->button->Press(); }

    // Returns copies of the custom events with this name, in the order they were recorded, so
    // later records do not disturb a result already taken. The cast is to a reference and throws
    // if the fake SDK ever hands out another kind of analytics.
    std::vector<nlohmann::json> Events(const std::string& name) {
        auto& records =
            dynamic_cast<Platform::PublisherSdk::JsonLinesAnalytics&>(sdk.local.Analytics()).Records();
        std::vector<nlohmann::json> found;
        for (const auto& record : records)
            if (record.value("record", "") == "custom_event" && record.value("name", "") == name)
                found.push_back(record);
        return found;
    }
    static int LitIcons(const UpgradeCard* card) {
        int n = 0;
        for (const auto* icon : card->TierLevelIcons()) n += icon->isOn() ? 1 : 0;
        return n;
    }

    FakeAdsSdk sdk;
    FakeStateMachine states;
    Game::Managers::Analytics::MyAnalyticsManager* analytics = nullptr;
    Game::UI::Panel::Upgrades::UpgradesPanel* panel = nullptr;
};

// Having exactly 150 coins is enough, so the price check must accept equality. The step position
// counts earlier purchases and starts at 0, while the step name is the new level plus one: level 1
// gives 2.
TEST_F(UpgradeCardsTest, ExactlyThePriceBuysTheLevelAndSendsTheFunnelAtStepZero) {
    manager->SetCoinsAmount(Engine::BigInteger(150), false);
    UpgradeCard* engine = Card(UpgradeType::Engine);
    ASSERT_TRUE(engine->IsPressable());
    Press(engine);
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(0));
    EXPECT_EQ(upgradesManager->GetCurrentLevelUpgradeLevel(UpgradeType::Engine), 1);
    const auto funnels = Events("funnel");
    ASSERT_EQ(funnels.size(), 1u);
    const auto& p = funnels[0]["properties"];
    EXPECT_EQ(p["funnel_name"], "Engine");
    EXPECT_EQ(p["step_position"], 0);
    EXPECT_EQ(p["step_name"], 2) << "the new level + 1";
    EXPECT_EQ(p["level"], 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("UpgradeCountEngine"), 1);

    // The card kept its free-upgrade window open at 0 coins; the next flight's set-up closes it.
    EXPECT_TRUE(engine->FreeUpgradeIsEnabled());
    // Without this the second press would meet the open free-upgrade window instead of a plain
    // coin purchase.
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
    manager->SetCoinsAmount(Engine::BigInteger(150), false);
    Press(engine);
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(0));
    EXPECT_EQ(Events("funnel").back()["properties"]["step_position"], 1);
}

// The platform's own haptics stay active in both rounds, so only the game's switch can make the
// difference. A million coins keep the next level affordable, and no free-upgrade window opens
// between the rounds.
TEST_F(UpgradeCardsTest, ACoinPurchaseBuzzesOnlyWhileTheHapticsSwitchIsOn) {
    for (bool on : {true, false}) {
        Platform::Haptics::Haptics::Reset();
        Platform::Haptics::Haptics::SetHapticsActive(true);
        Game::UI::Others::HUD::hapticsEnabled = on;
        manager->SetCoinsAmount(Engine::BigInteger(1000000), false);
        Press(Card(UpgradeType::Income));
        size_t presets = 0;
        // rfind with position 0 matches only at the start of the string, which makes it a prefix
        // test; each match adds 1 to the count.
        for (const auto& call : Platform::Haptics::Haptics::Calls())
            presets += call.what.rfind("preset", 0) == 0;
        EXPECT_EQ(presets, on ? 1u : 0u) << on;
    }
    // The switch is static and the last round left it off, so it is turned on again for other
    // tests.
    Game::UI::Others::HUD::hapticsEnabled = true;
    Platform::Haptics::Haptics::Reset();
}

// With five steps to a tier the number of lit icons is level % 5 + 1. Level 4 lights all five,
// level 5 begins the next tier with one, and level 7 lights 7 % 5 + 1 = 3.
TEST_F(UpgradeCardsTest, StepIconsLightTheLevelsOfTheCurrentTier) {
    const struct {
        int level;
        int lit;
    } cases[] = {{0, 1}, {4, 5}, {5, 1}, {7, 3}};
    for (const auto& c : cases) {
        manager->SetUpgradeLevel(UpgradeType::Engine, c.level, pool[0]->scenePath);
        Card(UpgradeType::Engine)->UpdateCard();
        EXPECT_EQ(LitIcons(Card(UpgradeType::Engine)), c.lit) << "level " << c.level;
    }
    // The label counts on across tiers and from one, so the last case, level 7, reads 8.
    EXPECT_EQ(Card(UpgradeType::Engine)->levelText->text(), "LVL 8");
}

// 260 coins pay for the slingshot (100) and leave 160, then for the engine (150) and leave 10.
// That is below all three prices, yet only the engine card, the last one bought with coins, may
// offer the free upgrade.
TEST_F(UpgradeCardsTest, OnlyTheLastCoinBoughtCardOpensItsWindowAndNotEnoughCoinsFollowsAFrameLater) {
    manager->SetCoinsAmount(Engine::BigInteger(100 + 150 + 10), false);
    UpgradeCard* slingshot = Card(UpgradeType::Slingshot);
    UpgradeCard* engine = Card(UpgradeType::Engine);
    Press(slingshot);
    EXPECT_FALSE(slingshot->FreeUpgradeIsEnabled()) << "160 coins still cover the next slingshot level";
    Press(engine);  // 10 coins left: no card is affordable now
    EXPECT_TRUE(engine->FreeUpgradeIsEnabled());
    EXPECT_FALSE(slingshot->FreeUpgradeIsEnabled());
    EXPECT_FALSE(Card(UpgradeType::Income)->FreeUpgradeIsEnabled());
    // The event is not sent within the press; it comes with the next frame, and once for the whole
    // panel, not once per card.
    EXPECT_TRUE(Events("not_enough_coins").empty());
    Frames(1);
    EXPECT_EQ(Events("not_enough_coins").size(), 1u);
    EXPECT_TRUE(engine->IsPressable()) << "the video button of the window is enabled";
    EXPECT_TRUE(engine->rvButton->enabled());

    // A refused press buys nothing, reports at once and shakes the card.
    UpgradeCard* income = Card(UpgradeType::Income);
    ASSERT_TRUE(income->IsPressable()) << "a card of the designed layout stays pressable without coins";
    const auto coins = manager->GetCoinsAmount();
    // Kept to show that the shake moves the card and then brings it back to the very same place.
    const Engine::Vector3 home = income->transform()->localPosition();
    Press(income);
    EXPECT_EQ(manager->GetCoinsAmount(), coins);
    EXPECT_EQ(upgradesManager->GetCurrentLevelUpgradeLevel(UpgradeType::Income), 0);
    EXPECT_EQ(Events("not_enough_coins").size(), 2u);
    // Five frames are early enough to catch the card off its place, and sixty more let the shake
    // run out.
    Frames(5);
    EXPECT_NE(income->transform()->localPosition(), home) << "shaking";
    Frames(60);
    EXPECT_EQ(income->transform()->localPosition(), home);
}

// Two separate things block a card: a state other than Idle and a running tier show. The show
// signal is for the plane, but the slingshot card has to obey it too, since a show holds back all
// cards.
TEST_F(UpgradeCardsTest, CardsArePressableOnlyInIdleAndOutsideATierShow) {
    manager->SetCoinsAmount(Engine::BigInteger(1000), false);
    UpgradeCard* slingshot = Card(UpgradeType::Slingshot);
    EXPECT_TRUE(slingshot->IsPressable());
    EXPECT_TRUE(slingshot->canvasGroup->interactable());
    states.ChangeState(GameState::InFlight);
    EXPECT_FALSE(slingshot->IsPressable());
    EXPECT_FALSE(slingshot->canvasGroup->interactable());
    states.ChangeState(GameState::Idle);
    EXPECT_TRUE(slingshot->IsPressable());
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneTierUpgradedSignal>().Dispatch(true);
    EXPECT_FALSE(slingshot->IsPressable());
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneTierUpgradedSignal>().Dispatch(false);
    EXPECT_TRUE(slingshot->IsPressable());

    manager->SetCoinsAmount(Engine::BigInteger(10), false);
    EXPECT_TRUE(slingshot->IsPressable()) << "the designed layout's card answers with a shake";
    // The older layout has no shake to answer with, so there a card that cannot be paid for is not
    // pressable at all. UpdateCard is needed for the card to take up the changed flag.
    slingshot->isNewUi = false;
    slingshot->UpdateCard();
    EXPECT_FALSE(slingshot->IsPressable()) << "too few coins and no window";
    EXPECT_EQ(slingshot->priceText->text(), "<sprite=0> 100");
}

}  // namespace
}  // namespace ScreensTest

namespace ScreensTest {
namespace {

// One decimal is shown and a zero decimal is dropped, so 4.0 reads x4. 999.5 is still written out,
// while 12345 is shortened to x12.3K.
TEST(IncomeUpgradeButtonRules, TheMultiplierReadsWithAnXAndLargeOnesShort) {
    using Game::UI::Buttons::Others::IncomeUpgradeButton;
    struct Case {
        float multiplier;
        const char* text;
    };
    for (const Case c : {Case{2.2f, "x2.2"}, Case{4.0f, "x4"}, Case{1.5f, "x1.5"}, Case{999.5f, "x999.5"},
                         Case{12345.0f, "x12.3K"}})
        EXPECT_EQ(IncomeUpgradeButton::MultiplierText(c.multiplier), c.text) << c.multiplier;
    // 4.0f - 2.2f is not exactly 1.8 in binary, so the difference is rounded to tenths before it
    // is shown. 0.25 and 0.75 are exact in binary and therefore true ties: 2.5 tenths go to 2 and
    // 7.5 tenths go to 8.
    EXPECT_FLOAT_EQ(IncomeUpgradeButton::RoundedIncrement(4.0f - 2.2f), 1.8f);
    EXPECT_FLOAT_EQ(IncomeUpgradeButton::RoundedIncrement(0.25f), 0.2f) << "halves to even";
    EXPECT_FLOAT_EQ(IncomeUpgradeButton::RoundedIncrement(0.75f), 0.8f);
}

// Puts the income card one purchase short of a new tier, with a multiplier that jumps from 2 to 4
// on that purchase. It also records each income-tier signal, true for the start of a show and
// false for its end.
class IncomeButtonTest : public UpgradeCardsTest {
protected:
    void SetUp() override {
        UpgradeCardsTest::SetUp();
        steps = upgradesManager->GetStepsTiersCount();
        // At least two steps are needed: with one, the formula below would subtract a negative
        // number and there would be no level to add.
        ASSERT_GT(steps, 1);
        // Multiplier 2 on the last level of the first tier, 4 on the first of the next.
        configs.economy->IncomeMultiplierFormula = "({inclvl} - " + std::to_string(steps - 2) + ") * 2";
        // Brings income to the last level of the first tier. With five steps that is level 4,
        // where the formula gives (4 - 3) * 2 = 2, and level 5 gives 4.
        manager->AddUpgradeLevel(UpgradeType::Income, steps - 1, scenesManager->GetActiveScenePath());
        income = Card(UpgradeType::Income)
                     ->gameObject()
                     ->GetComponent<Game::UI::Buttons::Others::IncomeUpgradeButton>();
        ASSERT_NE(income, nullptr) << "the income card carries its multiplier button";
        income->persistentDataManager = manager.get();
        income->upgradesManager = upgradesManager;
        // Listening starts on enable, once the services are there.
        income->gameObject()->SetActive(false);
        // Switching the object off and on runs its enable code again, this time with both services
        // set.
        income->gameObject()->SetActive(true);
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::IncomeTierUpgradedSignal>().AddListener(
            this, [this](bool on) { shows.push_back(on); });
        // Sent only after the button listens again, so that its label starts from the multiplier
        // of the level added above.
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
        Frames(1);
    }
    int FlyingLabels() const { return income->createNewTierMultiplierIncreaseLabelPoint->childCount(); }
    // Reads the first child, so a test must first make sure that FlyingLabels is 1.
    std::string FlyingText() const {
        auto* label = income->createNewTierMultiplierIncreaseLabelPoint->GetChild(0)->gameObject();
        return label->GetComponent<Engine::UI::Text>()->text();
    }

    int steps = 0;
    Game::UI::Buttons::Others::IncomeUpgradeButton* income = nullptr;
    std::vector<bool> shows;
};

// On the press the label shows 2.2 at once, the +1.8 label flies, and its landing brings the text
// to 2.2 + 1.8 = 4. The show signal goes out as true with the press and as false by the time the
// label has landed, which frees the other cards.
TEST_F(IncomeButtonTest, ANewTierShowsTheJumpFliesTheIncrementAndLandsOnTheNewMultiplier) {
    EXPECT_EQ(income->multiplierLabelText->text(), "x2");
    manager->SetCoinsAmount(Engine::BigInteger(120), false);
    Press(Card(UpgradeType::Income));
    ASSERT_EQ(upgradesManager->GetCurrentLevelUpgradeLevel(UpgradeType::Income), steps);
    EXPECT_EQ(shows, std::vector<bool>{true});
    EXPECT_EQ(income->multiplierLabelText->text(), "x2.2");
    EXPECT_FALSE(Card(UpgradeType::Slingshot)->IsPressable()) << "the cards wait for the show";
    // 0.3 s is in the middle of the flight and the 0.6 s below take it past the landing, so a
    // change to the show's timing has to keep both points valid.
    Seconds(0.3);
    ASSERT_EQ(FlyingLabels(), 1);
    EXPECT_EQ(FlyingText(), "+1.8");
    Seconds(0.6);
    EXPECT_EQ(FlyingLabels(), 0) << "the label went into the multiplier";
    EXPECT_EQ(income->multiplierLabelText->text(), "x4");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Card(UpgradeType::Slingshot)->IsPressable());
}

// Switching the panel off in mid-flight has to do the clean-up the landing would have done: remove
// the label and send the closing false. Without that signal the cards would go on waiting for a
// show that no longer runs.
TEST_F(IncomeButtonTest, AShowCutShortLeavesNoLabelBehindAndHandsTheCardsBack) {
    manager->SetCoinsAmount(Engine::BigInteger(120), false);
    Press(Card(UpgradeType::Income));
    Seconds(0.3);
    ASSERT_EQ(FlyingLabels(), 1);
    panel->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(FlyingLabels(), 0);
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));
    panel->gameObject()->SetActive(true);
    // Longer than a whole show, so one that resumed after the panel came back would have left a
    // third signal.
    Seconds(1.0);
    EXPECT_EQ(FlyingLabels(), 0);
    EXPECT_EQ(shows.size(), 2u) << "the cut show does not resume";
}

// The picture follows the landing of the label and not the purchase: the level is already in the
// next tier at 0.3 s, but the card still wears the first picture.
TEST_F(IncomeButtonTest, ANewTierPaintsTheCardWithTheNextIncomePictureOnceTheIncrementLands) {
    using Engine::UI::SpriteLibrary;
    Game::Content::Screens::GameSprites::Register();
    // A manager with the game's picture lists (the fixture's has none), picked when it wakes.
    auto* go = Engine::GameObject::Create("PicturedUpgrades");
    // Kept inactive while its fields and picture lists are filled, since the lists are read when
    // the manager wakes; added to an active object it would wake with empty ones.
    go->SetActive(false);
    auto* pictured = go->AddComponent<Game::Managers::Upgrades::UpgradesManager>();
    pictured->scenesManager = scenesManager;
    pictured->universesManager = universesManager;
    pictured->persistentDataManager = manager.get();
    pictured->remoteConfigsManager = &configs;
    pictured->formulaCalculator = &calculator;
    for (int i = 1; i <= 6; ++i) {
        pictured->defaultIncomeIcons.push_back("Upgrades/Income_" + std::to_string(i));
        pictured->improvedUiIncomeIcons.push_back("Upgrades/IncomeImproved_" + std::to_string(i));
    }
    go->SetActive(true);
    // Only the button changes managers. The card still buys through the fixture's own, and the two
    // agree on the level because they share one save.
    income->upgradesManager = pictured;
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
    Engine::UI::Image* background = Card(UpgradeType::Income)->backgroundImage.get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->sprite(), SpriteLibrary::Get("Upgrades/Income_1")) << "the first tier's";

    manager->SetCoinsAmount(Engine::BigInteger(120), false);
    Press(Card(UpgradeType::Income));
    Seconds(0.3);
    EXPECT_EQ(background->sprite(), SpriteLibrary::Get("Upgrades/Income_1")) << "not before the label lands";
    Seconds(0.6);
    EXPECT_EQ(background->sprite(), SpriteLibrary::Get("Upgrades/Income_2"));
    // Guards the checks above: if both names led to the same sprite, they would pass without the
    // card ever changing.
    EXPECT_NE(SpriteLibrary::Get("Upgrades/Income_1"), SpriteLibrary::Get("Upgrades/Income_2"));
}

// Two levels are added in one go, from steps - 1 to steps + 1, so the income never rests on the
// first level of the new tier. The label follows at once, and no show signal may be sent.
TEST_F(IncomeButtonTest, ALevelWithinTheTierPunchesTheLabelWithoutAShow) {
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
    manager->AddUpgradeLevel(UpgradeType::Income, 2, scenesManager->GetActiveScenePath());
    // Two past the first of the tier: (steps + 1 - (steps - 2)) * 2 = 6.
    EXPECT_EQ(income->multiplierLabelText->text(), "x6");
    EXPECT_TRUE(shows.empty());
}

// The lookup matches the exact spelling of a video type, and an unknown or empty one gives None.
// The second half spends a Skipit on the engine card's video button and looks for a single
// outgoing transaction under that card's placement.
TEST_F(UpgradeCardsTest, ASkipitSpentForAVideoIsReportedAtItsVideoTypesPlacement) {
    using Game::Managers::Analytics::MyAnalyticsManager;
    using P = MyAnalyticsManager::PlacementType;
    EXPECT_EQ(MyAnalyticsManager::GetSkipitTransactionPlacement("doubleCoins"), P::DistanceEarningRV);
    EXPECT_EQ(MyAnalyticsManager::GetSkipitTransactionPlacement("getall"), P::GetAllRV);
    EXPECT_EQ(MyAnalyticsManager::GetSkipitTransactionPlacement("DoubleCoins"), P::None) << "case counts";
    EXPECT_EQ(MyAnalyticsManager::GetSkipitTransactionPlacement(""), P::None);

    Game::UI::Buttons::Others::RVButton* rv = Card(UpgradeType::Engine)->rvButton.get();
    ASSERT_NE(rv, nullptr);
    rv->myAnalyticsManager = analytics;
    rv->UseSkipitToDoRewardAction();
    // Counted because the checks inside the loop would pass unseen if no record matched; it also
    // catches a transaction that is reported twice.
    int reports = 0;
    for (const auto& r :
         dynamic_cast<Platform::PublisherSdk::JsonLinesAnalytics&>(sdk.local.Analytics()).Records())
        if (r.value("record", "") == "item_transaction" && r.value("itemName", "") == "Skipit") {
            ++reports;
            EXPECT_EQ(r.value("placement", ""), "EngineRV");
            EXPECT_EQ(r.value("direction", ""), "Out");
        }
    EXPECT_EQ(reports, 1);
}

// Adds a second panel built with the improved layout. The plain panel of the base fixture stays in
// the scene and hears the same signals, so these tests take their cards from improved and not
// through Card().
class ImprovedCardsTest : public UpgradeCardsTest {
protected:
    void SetUp() override {
        UpgradeCardsTest::SetUp();
        // The builder reads this flag to choose the layout, so it is on only around the call. It
        // is static and is turned off at once, and the cards built with it keep their layout.
        Game::Core::Config::ABConfigsHandler::upgradesUiImprovementsConfig.enabled = true;
        auto* go = Engine::GameObject::Create("ImprovedPanel");
        go->AddComponent<Engine::UI::RectTransform>();
        improved = go->AddComponent<Game::UI::Panel::Upgrades::UpgradesPanel>();
        Game::Content::Screens::UpgradeCardsBuilder::Build(*improved, go->transform());
        Game::Core::Config::ABConfigsHandler::upgradesUiImprovementsConfig.enabled = false;
        for (const auto& ref : improved->cards) {
            UpgradeCard* card = ref.get();
            card->persistentDataManager = manager.get();
            card->upgradesManager = upgradesManager;
            card->scenesManager = scenesManager;
            card->gameStateMachine = &states;
        }
        Frames(2);
    }
    Game::UI::Panel::Upgrades::UpgradesPanel* improved = nullptr;
};

// 149 and 150 coins stand on either side of the price. The poorer case comes first, so the second
// also shows that the grey sprites and the red price are taken back when the coins suffice.
TEST_F(ImprovedCardsTest, TheImprovedHolderIsUsedWithItsRecordAndSwapsItsSpritesWhenThePriceIsNotCovered) {
    using Engine::UI::SpriteLibrary;
    ASSERT_EQ(improved->cards.size(), 3u);
    UpgradeCard* card = improved->GetCard(UpgradeType::Engine);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isActiveAndEnabled());
    // Position 0 makes rfind a prefix test, so any name that starts with V2 will do.
    EXPECT_EQ(card->gameObject()->name().rfind("V2", 0), 0u);
    EXPECT_FALSE(card->transform()->parent()->gameObject()->name() == "UpgradeCardsDefault");
    auto* view = card->viewV2.get();
    ASSERT_NE(view, nullptr);
    struct Case {
        int coins;
        const char* button;
        const char* title;
        const char* circle;
        Engine::Color price;
    };
    for (const Case c :
         {Case{149, "Game/CardButtonGrey", "Game/CardTitleNoCoins", "Game/CardCircleNoCoins",
               Engine::Color(1, 0, 0, 1)},
          Case{150, "Game/CardButton", "Game/CardTitle", "Game/CardCircle", Engine::Color::white()}}) {
        manager->SetCoinsAmount(Engine::BigInteger(c.coins), false);
        card->UpdateCard();
        EXPECT_EQ(view->upgradeButtonImage->sprite(), SpriteLibrary::Get(c.button)) << c.coins;
        EXPECT_EQ(view->titleImage->sprite(), SpriteLibrary::Get(c.title)) << c.coins;
        EXPECT_EQ(view->levelCircleImage->sprite(), SpriteLibrary::Get(c.circle)) << c.coins;
        EXPECT_EQ(view->priceText->color(), c.price) << c.coins;
        EXPECT_EQ(view->priceStaticText->color(), Engine::Color::white()) << c.coins;
        EXPECT_EQ(view->priceText->text(), "<sprite=0> 150");
        EXPECT_EQ(view->levelText->text(), "1") << "the level on the map + 1";
        EXPECT_FALSE(view->maxLevelButtonObject->activeSelf());
    }
}

// Being maxed takes two things: the engine has reached its last tier, and the record says that
// this tier is the end. The same level is therefore checked with the record off, on and off again.
TEST_F(ImprovedCardsTest, AMaxedEngineShowsTheMaxButtonAndGoldTitleAndTakesNoCoins) {
    using Engine::UI::SpriteLibrary;
    UpgradeCard* card = improved->GetCard(UpgradeType::Engine);
    ASSERT_NE(card, nullptr);
    auto* view = card->viewV2.get();
    ASSERT_NE(view, nullptr);
    const int tiers = upgradesManager->GetEngineTiersCount();
    ASSERT_GT(tiers, 1);
    // (tiers - 1) * steps is the first level of the last tier, and reaching it already counts as
    // the maximum. With three tiers of five steps it would be level 10.
    manager->AddUpgradeLevel(UpgradeType::Engine, (tiers - 1) * upgradesManager->GetStepsTiersCount(),
                             scenesManager->GetActiveScenePath());
    ASSERT_TRUE(upgradesManager->IsCurrentEngineTierUpgradeAtMax());
    manager->SetCoinsAmount(Engine::BigInteger(100000), false);
    struct Case {
        bool maxRecord;
        bool maxed;
    };
    // Maxed only where the record asks for the last tier to be the end; then back to a plain card.
    for (const Case c : {Case{false, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.maxRecord);
        Game::Core::Config::ABConfigsHandler::engineMaxUpgradeConfig.enabled = c.maxRecord;
        // The card takes up the changed record only on an update, so this must follow the switch.
        card->UpdateCard();
        EXPECT_EQ(card->IsMaxed(), c.maxed);
        EXPECT_EQ(view->maxLevelButtonObject->activeSelf(), c.maxed);
        EXPECT_EQ(view->maxLevelCircleObject->activeSelf(), c.maxed);
        EXPECT_EQ(view->titleImage->sprite(),
                  c.maxed ? view->maxLevelTitleSprite : SpriteLibrary::Get("Game/CardTitle"));
        if (c.maxed) {
            EXPECT_EQ(view->titleImage->color(), Engine::Color::white()) << "the gold title untinted";
            // With 100000 coins the price is no obstacle, so an unchanged balance and level show
            // that it is the maxed state that refuses the press.
            const Engine::BigInteger coins = manager->GetCoinsAmount();
            const int level = upgradesManager->GetCurrentLevelUpgradeLevel(UpgradeType::Engine);
            card->upgradeCardButton->button->Press();
            EXPECT_EQ(manager->GetCoinsAmount(), coins);
            EXPECT_EQ(upgradesManager->GetCurrentLevelUpgradeLevel(UpgradeType::Engine), level);
        }
    }
    // The record is static and is put back to its defaults for other tests.
    Game::Core::Config::ABConfigsHandler::engineMaxUpgradeConfig = {};
}

// The flying label marks a purchase that stays within a tier. Buying level 1 makes it fly, while
// going from steps - 1 to steps opens a new tier and leaves the spawn point empty.
TEST_F(ImprovedCardsTest, ASlingshotLevelInsideItsTierFliesPlusPowerIntoTheIcon) {
    UpgradeCard* slingshot = improved->GetCard(UpgradeType::Slingshot);
    auto* view = slingshot->viewV2.get();
    ASSERT_NE(view, nullptr);
    Engine::Transform* point = view->incrementTextAnimationSpawnPoint.get();
    ASSERT_NE(point, nullptr);
    const int steps = upgradesManager->GetStepsTiersCount();
    // Three steps at least are needed by the last part: it buys level steps + 2, which lies inside
    // the second tier only while steps + 2 is below 2 * steps.
    ASSERT_GT(steps, 2);
    struct Case {
        int levelBefore;
        bool flies;
    };
    // Level 1 is inside the first tier; the tier's last level bought starts the next one.
    for (const Case c : {Case{0, true}, Case{steps - 1, false}}) {
        // Levels can only be added here, so the gap to the wanted start is worked out first. In
        // the second round the card is at 1 and steps - 2 more are added.
        const int have = upgradesManager->GetCurrentLevelUpgradeLevel(UpgradeType::Slingshot);
        manager->AddUpgradeLevel(UpgradeType::Slingshot, c.levelBefore - have,
                                 scenesManager->GetActiveScenePath());
        manager->SetCoinsAmount(Engine::BigInteger(100), false);
        // Each purchase spends all 100 coins and so opens the free-upgrade window; the signal
        // closes it before the next press.
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();  // a new flight
        slingshot->upgradeCardButton->button->Press();
        ASSERT_EQ(upgradesManager->GetCurrentLevelUpgradeLevel(UpgradeType::Slingshot), c.levelBefore + 1);
        // Checked with no frame in between, so the label has to be made within the press itself.
        ASSERT_EQ(point->childCount(), c.flies ? 1 : 0) << c.levelBefore;
        if (!c.flies) continue;
        auto* label = point->GetChild(0)->gameObject()->GetComponent<Engine::UI::Text>();
        EXPECT_EQ(label->text(), "+ Power");
        Seconds(0.8);
        EXPECT_EQ(point->childCount(), 0) << "the label dropped into the icon";
    }
    // A show cut short leaves no label behind.
    manager->SetCoinsAmount(Engine::BigInteger(100), false);
    // The loop ended on the first level of the second tier. One more level puts the card inside
    // that tier, so the purchase below makes a label fly.
    manager->AddUpgradeLevel(UpgradeType::Slingshot, 1, scenesManager->GetActiveScenePath());
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
    slingshot->upgradeCardButton->button->Press();
    ASSERT_EQ(point->childCount(), 1);
    // Switching the panel off stops the flight, so the label has to be removed by the clean-up and
    // not by its landing.
    improved->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(point->childCount(), 0);
}

// The panel has to remember whether another screen really closed it. Each screen that closes may
// reopen the panel only if it was open when that screen came up.
TEST_F(UpgradeCardsTest, ThePanelStepsAsideForOtherScreensAndComesBackOnlyWhenItWasShown) {
    using Halvorn::SignalHub::SignalHub;
    Game::Shop::ShopEvents shop;
    panel->shopEvents = &shop;
    // Comes after shopEvents is set, because the panel needs that object to listen to the shop.
    panel->SubscribeToEvents();  // the game's event subscriber does this on enable
    panel->Open();
    SignalHub::Get<Game::Signals::UniverseScreenVisibilityChangedSignal>().Dispatch(true);
    EXPECT_FALSE(panel->isOpen());
    SignalHub::Get<Game::Signals::UniverseScreenVisibilityChangedSignal>().Dispatch(false);
    EXPECT_TRUE(panel->isOpen());

    shop.OnOpened();
    EXPECT_FALSE(panel->isOpen());
    // The VIP screen comes and goes while the shop still covers the panel. Reopening here would
    // put the cards on top of the shop, so it is left to the shop's own closing.
    SignalHub::Get<Game::Signals::VipScreenVisibilityChangedSignal>().Dispatch(true);
    SignalHub::Get<Game::Signals::VipScreenVisibilityChangedSignal>().Dispatch(false);
    EXPECT_FALSE(panel->isOpen()) << "the VIP screen found it closed, so it does not reopen it";
    shop.OnClosed();
    EXPECT_TRUE(panel->isOpen());

    SignalHub::Get<Game::Signals::HangarOpenRequestedSignal>().Dispatch();
    EXPECT_FALSE(panel->isOpen());
    // No shop was opened since the last close, so this event has nothing to bring back, even
    // though the panel is closed.
    shop.OnClosed();
    EXPECT_FALSE(panel->isOpen()) << "the hangar leaves it closed";
}

}  // namespace
}  // namespace ScreensTest
