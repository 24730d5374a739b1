// The VIP menu's level buttons, the offer's prices and the floating VIP button: who may enter a
// VIP level and how the way back is kept, what the buttons show, and when the button appears.

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Shop/VIPController.h"
#include "Game/Shop/VipButtonView.h"
#include "Game/qmr/FloatingVIPButtonCanvas.h"
#include "Game/qmr/VIPLevelSelectionCanvas.h"
#include "Game/qmr/VIPLevelsMenuSelectLevelButton.h"
#include "IAPFixture.h"
#include "engine/UI/Image.h"
#include "game/LevelGameplay/FakeScenes.h"

namespace IAPTest {

namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::qmr::VIPLevelsMenuSelectLevelButton;
using Game::Shop::VIPController;
using LevelPtr = std::shared_ptr<Game::Data::LevelData>;

// Records navigation instead of performing it. GoToLevel appends to wentTo and leaves activeLevel
// as it was, so a test that wants the player inside another level has to set activeLevel by hand.
class Scenes : public LevelGameplayTest::FakeScenes {
public:
    // Returned as the current level index. The floating button test overwrites it to move the
    // player below, onto or past the level from which the offer starts.
    int levelIndex = 5;
    // The regular level kept for the way back. The code under test writes it through the setter,
    // and the tests read the field directly.
    LevelPtr before;
    std::vector<LevelPtr> wentTo;
    LevelPtr LevelBeforeEnteringVIPLevelLevelData() const override { return before; }
    void SetLevelBeforeEnteringVIPLevelLevelData(LevelPtr level) override { before = level; }
    void GoToLevel(LevelPtr level) override { wentTo.push_back(level); }
    int GetLevelIndexWithCurrentLevelCounter() override { return levelIndex; }
};

// Keeps a real wait in the routine, so a test can look at the state between the press and the end
// of the transition. A version that finished at once could not show that the level is entered only
// afterwards.
class Transitions : public Game::Managers::Transitions::ITransitionsManager {
public:
    int played = 0;
    Engine::Routine PlayTransitionOutRoutine(float seconds) override {
        // Counted before the wait, so played tells how many transitions began, not how many ended.
        ++played;
        co_await Engine::WaitForSeconds(seconds);
    }
    void TryToPlayTransitionIn() override {}
    void PlayTransitionOutAndGoToScene(std::string_view, bool) override {}
};

// Makes a new object on each call. The tests compare LevelPtr values, which compares addresses, so
// two levels built from the same path would still be unequal. The path doubles as the level name.
LevelPtr Level(const std::string& path, bool vip) {
    auto level = std::make_shared<Game::Data::LevelData>();
    level->scenePath = path;
    level->levelName = path;
    level->SetVipLevelData(vip);
    return level;
}

// Runs a VIPController against the purchase service, store and save game of IAPFixture, with the
// two fakes in place of scene loading and the transition.
class VIPLevelsTest : public IAPFixture {
protected:
    void SetUp() override {
        IAPFixture::SetUp();
        Start();
        ui = Engine::GameObject::Create("VipUi");
        vip = ui->AddComponent<VIPController>();
        vip->iapManager = iap;
        vip->persistentDataManager = manager.get();
        vip->scenesManager = &scenes;
        vip->vipCanvasGroup = ui->AddComponent<Engine::UI::CanvasGroup>();
        // Enabled again so that it listens to the purchase service set above.
        ui->SetActive(false);
        ui->SetActive(true);
        Frames(2);
    }
    // Destroys the UI before the base class takes down what the controller points to; the buttons
    // from MakeButton are children of ui and go with it. The null check covers a set-up that
    // stopped before ui was created. onPressed is static and outlives the test, so it is cleared
    // for the next one.
    void TearDown() override {
        if (ui != nullptr) Engine::Object::DestroyImmediate(ui);
        VIPLevelsMenuSelectLevelButton::onPressed.Clear();
        IAPFixture::TearDown();
    }
    // The component is added first and wired afterwards on an active object. Tests that read the
    // lock or press the button let a frame pass first.
    VIPLevelsMenuSelectLevelButton* MakeButton(LevelPtr level) {
        Engine::GameObject* go = Engine::GameObject::Create("VipLevel", ui->transform());
        auto* b = go->AddComponent<VIPLevelsMenuSelectLevelButton>();
        b->button = go->AddComponent<Engine::UI::Button>();
        b->lockIcon = Engine::GameObject::Create("Lock", go->transform());
        b->levelData = std::move(level);
        b->vipController = vip;
        b->scenesManager = &scenes;
        b->transitionsManager = &transitions;
        b->persistentDataManager = manager.get();
        return b;
    }
    // Buys the weekly subscription through the controller's own click handler, then runs 2.3
    // seconds so that the purchase can complete. A failed ASSERT_TRUE leaves only this helper: the
    // calling test is marked as failed but goes on running.
    void BecomeVip() {
        vip->OnWeeklyClick();
        Seconds(2.3);
        ASSERT_TRUE(vip->IsVIP);
    }

    // The components hold raw pointers to these two members. They stay valid because TearDown
    // destroys the UI before the fixture object itself is destroyed.
    Scenes scenes;
    Transitions transitions;
    Engine::GameObject* ui = nullptr;
    VIPController* vip = nullptr;
};

TEST_F(VIPLevelsTest, AVipPlayerEntersTheLevelAfterTheTransitionAndTheRegularLevelIsKeptForTheWayBack) {
    BecomeVip();
    LevelPtr regular = Level("Scenes/Levels/Level_3", false);
    LevelPtr candy = Level("Scenes/Levels/Level_VIP_1", true);
    LevelPtr gold = Level("Scenes/Levels/Level_VIP_2", true);
    scenes.activeLevel = regular;
    VIPLevelsMenuSelectLevelButton* first = MakeButton(candy);
    VIPLevelsMenuSelectLevelButton* second = MakeButton(gold);
    Frames(1);
    EXPECT_FALSE(first->lockIcon.get()->activeSelf());

    first->OnClick();
    EXPECT_FALSE(first->button.get()->interactable());  // no second press, on any VIP level button
    EXPECT_FALSE(second->button.get()->interactable());
    EXPECT_TRUE(scenes.wentTo.empty());  // the iris closes first
    Seconds(0.6);
    EXPECT_EQ(transitions.played, 1);
    // Exactly one entry, so the press led to a single level change, and to the very object the
    // button was given.
    EXPECT_EQ(scenes.wentTo, std::vector<LevelPtr>{candy});
    EXPECT_EQ(scenes.before, regular);

    // From inside a VIP level the way back still leads to the regular level.
    scenes.activeLevel = candy;
    // The first press left this button disabled too, so it is set up again before it is pressed.
    second->Setup();
    second->OnClick();
    Seconds(0.6);
    EXPECT_EQ(scenes.wentTo.back(), gold);
    // The active level was candy at the second press, yet the kept level did not change. Storing a
    // VIP level here would send the player back into the VIP level instead of the regular one.
    EXPECT_EQ(scenes.before, regular);
}

TEST_F(VIPLevelsTest, APlayerWhoIsNotVipFindsTheLevelsLockedAndIsShownTheOffer) {
    VIPLevelsMenuSelectLevelButton* button = MakeButton(Level("Scenes/Levels/Level_VIP_1", true));
    Frames(1);
    EXPECT_TRUE(button->IsLocked());
    EXPECT_TRUE(button->lockIcon.get()->activeSelf());
    button->OnClick();
    // Longer than the 0.6 seconds that were enough to enter a level as a VIP, so an empty wentTo
    // means that no level change was started, not that one is still waiting.
    Seconds(1.0);
    EXPECT_TRUE(scenes.wentTo.empty());
    EXPECT_EQ(transitions.played, 0);
    EXPECT_TRUE(vip->ScreenOpen());
    EXPECT_FLOAT_EQ(vip->vipCanvasGroup.get()->alpha(), 1.0f);  // the offer, not the menu
}

TEST_F(VIPLevelsTest, WhenTheSubscriptionLapsesWithTheMenuOpenTheOfferTakesItsPlace) {
    BecomeVip();
    auto* menu = Engine::GameObject::Create("Menu", ui->transform())
                     ->AddComponent<Game::qmr::VIPLevelSelectionCanvas>();
    // The menu has its own canvas group beside the offer's, so the two alpha values tell which of
    // the two screens is visible.
    menu->canvasGroup = menu->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    vip->vipMenu = menu;
    VIPLevelsMenuSelectLevelButton* button = MakeButton(Level("Scenes/Levels/Level_VIP_1", true));
    Frames(1);
    // For a VIP, opening the screen shows the menu at alpha 1 and keeps the offer at 0. The same
    // two values are expected the other way round after the lapse.
    vip->SetScreenState(true);
    EXPECT_FLOAT_EQ(menu->canvasGroup.get()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(vip->vipCanvasGroup.get()->alpha(), 0.0f);

    // Eight days, 691200 seconds, is one day more than the week that was bought. Only the store's
    // clock jumps; the frames that follow give the controller time to notice.
    store->AdvanceClock(8 * 24 * 3600);
    Seconds(1.5);
    EXPECT_FALSE(vip->IsVIP);
    EXPECT_FLOAT_EQ(menu->canvasGroup.get()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(vip->vipCanvasGroup.get()->alpha(), 1.0f);
    // The test never calls Setup on the button after the lapse, so the lock has to follow the VIP
    // state without it.
    EXPECT_TRUE(button->IsLocked());
}

TEST_F(VIPLevelsTest, TheProgressionIsTheBestDistanceOverTheEndDistance) {
    VIPLevelsMenuSelectLevelButton* button = MakeButton(Level("Scenes/Levels/Level_VIP_1", true));
    auto* fill = Engine::GameObject::Create("Fill", ui->transform())->AddComponent<Engine::UI::Image>();
    button->progressionScrollbar = fill;
    button->scrollbarPercentTxt =
        Engine::GameObject::Create("Pct", ui->transform())->AddComponent<Engine::UI::Text>();
    // The divisor of the progression. With 1000, a best distance of 444.6 gives 0.4446.
    button->endDistance = 1000.0f;
    struct Case {
        float distance;
        float fill;
        const char* text;
    };
    // The fill and the label part ways past the end: 1500 of 1000 is 1.5, which fills the bar to 1
    // while the label reads 150%. In the middle case 44.46 percent is shown without decimals as
    // 44%.
    for (const Case& c : {Case{0, 0, "0%"}, Case{444.6f, 0.4446f, "44%"}, Case{1500, 1, "150%"}}) {
        button->SetLevelProgression(c.distance);
        EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-4) << c.distance;
        EXPECT_EQ(button->scrollbarPercentTxt.get()->text(), c.text) << c.distance;
    }
    // No end distance: no division, logged, and the label keeps what it said.
    button->endDistance = 0.0f;
    // Relies on the loop above having ended with 1500: the label must still read 150%, whereas 300
    // would have changed it.
    button->SetLevelProgression(300);
    EXPECT_EQ(button->scrollbarPercentTxt.get()->text(), "150%");
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "has no end distance"));
}

TEST_F(VIPLevelsTest, TheOfferShowsTheStoresPricesOnTheLayoutTheConfigurationFocuses) {
    for (bool monthly : {false, true}) {
        // Set before the controller of this pass exists, so the layout is chosen under this value
        // when its first frames run.
        ABConfigsHandler::vIPConfig.mainFocusOnMonthly = monthly;
        Engine::GameObject* root = Engine::GameObject::Create("Offer");
        auto* controller = root->AddComponent<VIPController>();
        controller->iapManager = iap;
        // Builds one layout with three price labels and its own suffixes. Both layouts get the
        // same texts, so the expected prices hold whichever one is shown.
        auto layout = [root](const char* name) {
            auto* view = Engine::GameObject::Create(name, root->transform())
                             ->AddComponent<Game::Shop::VipButtonView>();
            // Iterates over the addresses of the three label fields, so that each field of the
            // view receives its own Text object.
            for (auto* label : {&view->weeklyPrice, &view->monthlyPrice, &view->yearlyPrice})
                *label =
                    Engine::GameObject::Create("Price", view->transform())->AddComponent<Engine::UI::Text>();
            view->weekText = " / week";
            view->monthTetx = " / month";
            view->yearText = " / year";
            return view;
        };
        controller->yearFocus = layout("Year");
        controller->monthFocus = layout("Month");
        Frames(2);
        Game::Shop::VipButtonView* shown =
            monthly ? controller->monthFocus.get() : controller->yearFocus.get();
        Game::Shop::VipButtonView* hidden =
            monthly ? controller->yearFocus.get() : controller->monthFocus.get();
        EXPECT_TRUE(shown->gameObject()->activeSelf()) << monthly;
        EXPECT_FALSE(hidden->gameObject()->activeSelf()) << monthly;
        // The store's price followed directly by the suffix: "$2.99" and " / week". The space
        // belongs to the suffix.
        EXPECT_EQ(shown->weeklyPrice.get()->text(), "$2.99 / week");
        EXPECT_EQ(shown->monthlyPrice.get()->text(), "$7.99 / month");
        EXPECT_EQ(shown->yearlyPrice.get()->text(), "$39.99 / year");
        // Removes the controller and both layouts, so the second pass starts from new objects.
        Engine::Object::DestroyImmediate(root);
    }
}

TEST_F(VIPLevelsTest, TheLevelsSetUpOffersTheFloatingButtonOnlyWithVipOnOrToAVipFromItsLevel) {
    struct Case {
        bool enabled;
        bool becomeVip;
        int levelIndex;
        bool shown;
    };
    ABConfigsHandler::vIPConfig.show_VIP_from_lvl = 2;
    // Level 5 with the offer disabled hides the button; enabled, level 1 is below the threshold of
    // 2 and level 2 just reaches it, so the limit is inclusive. The last case is disabled but
    // shown, because the player is a VIP. It has to stay last: BecomeVip changes the shared
    // controller, and every pass after it would run as a VIP.
    for (const Case& c : {Case{false, false, 5, false}, Case{true, false, 1, false},
                          Case{true, false, 2, true}, Case{false, true, 3, true}}) {
        ABConfigsHandler::vIPConfig.enabled = c.enabled;
        if (c.becomeVip) BecomeVip();
        scenes.levelIndex = c.levelIndex;
        Engine::GameObject* go = Engine::GameObject::Create("Floating");
        // Starts inactive, so in the cases where the button is shown it is OfferAtLevelSetup that
        // brings the object to life.
        go->SetActive(false);
        auto* floating = go->AddComponent<Game::qmr::FloatingVIPButtonCanvas>();
        floating->canvasGroup = go->AddComponent<Engine::UI::CanvasGroup>();
        Game::qmr::FloatingVIPButtonCanvas::OfferAtLevelSetup(floating, vip, &scenes, manager.get());
        Frames(30);
        EXPECT_EQ(go->activeSelf(), c.shown) << c.enabled << c.becomeVip << c.levelIndex;
        EXPECT_EQ(floating->IsShowing(), c.shown) << c.enabled << c.becomeVip << c.levelIndex;
        Engine::Object::DestroyImmediate(go);
    }
}

TEST_F(VIPLevelsTest, TheBubblePopsInTwoSecondsAfterTheButtonWhenTheConfigurationAsks) {
    for (bool animate : {true, false}) {
        ABConfigsHandler::vIPConfig.floatingbubbleAnimation = animate;
        Engine::GameObject* go = Engine::GameObject::Create("Floating");
        auto* floating = go->AddComponent<Game::qmr::FloatingVIPButtonCanvas>();
        floating->bubbleTransform = Engine::GameObject::Create("Bubble", go->transform())->transform();
        Frames(1);
        floating->ShowButton(true, vip, 0.0f);
        Engine::Transform* bubble = floating->bubbleTransform.get();
        // Just short of two seconds. An animated bubble is still at scale 0, while one without
        // animation already has its full size.
        Seconds(1.9);
        EXPECT_FLOAT_EQ(bubble->localScale().x, animate ? 0.0f : 1.0f) << animate;
        // Brings the total to 2.5 seconds, after which both variants must end at the same scale of
        // 1.
        Seconds(0.6);
        EXPECT_FLOAT_EQ(bubble->localScale().x, 1.0f) << animate;
        Engine::Object::DestroyImmediate(go);
    }
}

}  // namespace

}  // namespace IAPTest
