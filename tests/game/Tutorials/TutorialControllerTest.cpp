// The tutorial of the first flights: the coin top-up, what the first and later scenes of the
// process start, the forced upgrades under the spotlight, and the finish line of the first level.

#include <gtest/gtest.h>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Signals/DragPlaneModeStartedSignal.h"
#include "QMR/IsolateUI/IsolateUIController.h"
#include "QMR/SlingshotTutorial/TutorialController.h"
#include "TutorialsFixture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Support/FakeAdsSdk.h"
#include "platform/PublisherSdk/JsonLinesAnalytics.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace TutorialsTest {
namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Managers::Upgrades::UpgradeType;
using QMR::IsolateUI::IsolateUIController;
using QMR::SlingshotTutorial::TutorialController;

// Builds the tutorial's part of a level scene by hand and watches what the controller does with
// coins, spotlight and finish line. A test first sets the static config switches, the saved phases
// and onAppOpen, then calls Make and lets time pass. What Make creates belongs to the active
// scene, so a test that loads the level again has to call Make again; the analytics object is kept
// across loads. onAppOpen is shared by the whole process, so SetUp and TearDown both set it back
// to true and no test inherits another's start.
class TutorialControllerTest : public TutorialsFixture {
protected:
    void SetUp() override {
        TutorialsFixture::SetUp();
        Platform::PublisherSdk::PublisherSdk::Set(&sdk);
        TutorialController::onAppOpen = true;
        Enter(pool[0]);
        auto* analyticsObject = Engine::GameObject::Create("Analytics");
        Engine::Object::DontDestroyOnLoad(analyticsObject);
        analytics = analyticsObject->AddComponent<Game::Managers::Analytics::MyAnalyticsManager>();
        analytics->persistentDataManager = manager.get();
        analytics->scenesManager = scenesManager;
    }
    void TearDown() override {
        TutorialController::onAppOpen = true;
        Platform::PublisherSdk::PublisherSdk::Set(nullptr);
        TutorialsFixture::TearDown();
    }
    static Engine::GameObject* UIObject(const char* name, Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }
    /// A level scene's controller with its spotlight, cards, tap-to-fly and finish line.
    TutorialController* Make() {
        auto* canvas = UIObject("Canvas", nullptr);
        canvas->AddComponent<Engine::UI::Canvas>();
        auto* go = Engine::GameObject::Create("TutorialController");
        auto* tutorial = go->AddComponent<TutorialController>();
        tutorial->persistentDataManager = manager.get();
        tutorial->scenesManager = scenesManager;
        tutorial->upgradesManager = &upgrades;
        tutorial->analyticsManager = analytics;
        auto* spotlightObject = UIObject("Spotlight", canvas->transform());
        spotlight = spotlightObject->AddComponent<IsolateUIController>();
        spotlight->overlayObject = UIObject("Overlay", spotlightObject->transform());
        spotlight->overlayObject->SetActive(false);
        tutorial->isolateUIController = spotlight;
        tutorial->slingshotCard = UIObject("SlingshotCard", canvas->transform());
        tutorial->planeCard = UIObject("EngineCard", canvas->transform());
        tutorial->tapToFlyButton = UIObject("TapToFly", canvas->transform());
        finish = Engine::GameObject::Create("FinishLine");
        // x, y and z all differ, so a test can see that only z is moved.
        finish->transform()->SetPosition({3, 4, 1500});
        tutorial->finishLine = finish->transform();
        tutorial->SubscribeToEvents();
        return tutorial;
    }
    /// Transactions reported at TutorialNeeded, by amount.
    std::vector<std::string> TopUps() {
        std::vector<std::string> amounts;
        auto& records =
            dynamic_cast<Platform::PublisherSdk::JsonLinesAnalytics&>(sdk.local.Analytics()).Records();
        for (const auto& record : records)
            if (record.value("record", "") == "item_transaction" &&
                record.value("placement", "") == "TutorialNeeded")
                amounts.push_back(record.value("amount", ""));
        return amounts;
    }
    static void TutorialOn() {
        ABConfigsHandler::tutorialConfig.enabled = true;
        ABConfigsHandler::tutorialUpgradeConfig.enabled = true;
    }
    Engine::GameObject* Spotlighted() const { return spotlight->currentIsolatedObject(); }

    FakeAdsSdk sdk;
    Game::Managers::Analytics::MyAnalyticsManager* analytics = nullptr;
    IsolateUIController* spotlight = nullptr;
    Engine::GameObject* finish = nullptr;
};

TEST_F(TutorialControllerTest, TheTopUpBringsTheCoinsToThePhasesTarget) {
    struct Case {
        bool phase1Passed;
        int coins;
        int expectedCoins;
        const char* reported;  // nullptr: nothing reported
    };
    // The target is 125 coins once phase 1 is passed and 200 before: 100 is topped up by 25 and 0
    // by 200, while 130 and 200 are already there and are neither changed nor reported. Coins
    // above the target are not taken away.
    const Case cases[] = {{true, 100, 125, "25"},
                          {true, 130, 130, nullptr},
                          {false, 0, 200, "200"},
                          {false, 200, 200, nullptr}};
    TutorialOn();
    TutorialController* tutorial = Make();
    // One controller serves all cases, so TopUpCoins has to read the saved phase and the coins
    // anew at each call.
    for (const Case& c : cases) {
        manager->persistentData().tutorialData.upgradePhase1Passed = c.phase1Passed;
        manager->SetCoinsAmount(Engine::BigInteger(c.coins), false);
        const size_t before = TopUps().size();
        tutorial->TopUpCoins();
        EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(c.expectedCoins)) << c.coins;
        const std::vector<std::string> reports = TopUps();
        if (c.reported == nullptr) {
            EXPECT_EQ(reports.size(), before) << c.coins;
        } else {
            // Stops the test here if the count is off, as back() must not be called on an empty
            // list.
            ASSERT_EQ(reports.size(), before + 1) << c.coins;
            EXPECT_EQ(reports.back(), c.reported);
        }
    }
    // Phase 2 passed: no top-up at all.
    manager->persistentData().tutorialData.upgradePhase2Passed = true;
    // Zero coins lies below both targets, so only the passed phase can explain that nothing is
    // added.
    manager->SetCoinsAmount(Engine::BigInteger(0), false);
    tutorial->TopUpCoins();
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(0));
}

TEST_F(TutorialControllerTest, WithTheDefaultsNothingStartsAndTheFinishLineStays) {
    // Differs from the 1500 at which Make places the finish line, so a move would show even though
    // the tutorial is off.
    ABConfigsHandler::tutorialFinishLineConfig.zPosition = 0;
    Make();
    Seconds(2.0);
    EXPECT_EQ(Spotlighted(), nullptr);
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(0));
    EXPECT_FLOAT_EQ(finish->transform()->position().z, 1500.0f);
    EXPECT_TRUE(TutorialController::onAppOpen) << "no tutorial scene ran its start-up";
}

TEST_F(TutorialControllerTest, TheFirstSceneOfTheProcessForcesNoUpgradesTheSecondDoes) {
    TutorialOn();
    ABConfigsHandler::tutorialFinishLineConfig.zPosition = 0;
    Make();
    Seconds(1.0);
    EXPECT_EQ(Spotlighted(), nullptr);
    // The first scene uses the flag up without a spotlight, yet already moves the finish line. The
    // flag is static, so the next controller finds it false.
    EXPECT_FALSE(TutorialController::onAppOpen);
    EXPECT_FLOAT_EQ(finish->transform()->position().z, 0.0f);
    EXPECT_FLOAT_EQ(finish->transform()->position().x, 3.0f);

    // The next load of the level.
    Enter(pool[0]);
    TutorialController* tutorial = Make();
    Seconds(0.3);
    EXPECT_EQ(Spotlighted(), tutorial->slingshotCard.get());
    // The second scene also brings the coins from 0 to the 200 of phase 1, as that phase is not
    // passed yet.
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(200));
}

TEST_F(TutorialControllerTest, PhaseOneSpotlightsSlingshotEngineAndTapToFlyInTurn) {
    TutorialOn();
    // Skips the first scene of the process, so this controller forces the upgrades straight away.
    TutorialController::onAppOpen = false;
    TutorialController* tutorial = Make();
    const std::string path = scenesManager->GetActiveScenePath();
    Seconds(0.3);
    ASSERT_EQ(Spotlighted(), tutorial->slingshotCard.get());
    // Make gives the card no canvas of its own; this one comes with the spotlight and lifts the
    // card to order 2001.
    EXPECT_EQ(tutorial->slingshotCard->GetComponent<Engine::UI::Canvas>()->sortingOrder(), 2001);
    // The step ends when the saved level of this scene's upgrade rises; no button is pressed in
    // the test.
    manager->SetUpgradeLevel(UpgradeType::Slingshot, 1, path);
    Seconds(0.1);
    EXPECT_EQ(Spotlighted(), nullptr);
    // A pause separates two steps: the old target is released within 0.1 s, while the next one is
    // checked only 5.6 s after the upgrade.
    Seconds(5.5);
    ASSERT_EQ(Spotlighted(), tutorial->planeCard.get());
    manager->SetUpgradeLevel(UpgradeType::Engine, 1, path);
    Seconds(5.7);
    ASSERT_EQ(Spotlighted(), tutorial->tapToFlyButton.get());
    // Both upgrades are bought, but the phase counts as passed only when the drag mode starts.
    EXPECT_FALSE(manager->UpgradePhase1Passed());
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::DragPlaneModeStartedSignal>().Dispatch();
    Seconds(0.1);
    EXPECT_EQ(Spotlighted(), nullptr);
    EXPECT_TRUE(manager->UpgradePhase1Passed());
    EXPECT_FALSE(manager->UpgradePhase2Passed());
    EXPECT_EQ(tutorial->slingshotCard->GetComponent<Engine::UI::Canvas>()->sortingOrder(), 0)
        << "the spotlighted canvas gets its order back";
}

TEST_F(TutorialControllerTest, ATapBeforeTheTapToFlyStepPassesThePhaseWhenItIsReached) {
    TutorialOn();
    TutorialController::onAppOpen = false;
    // With phase 1 passed the spotlight begins at the engine card and leaves the slingshot out.
    manager->persistentData().tutorialData.upgradePhase1Passed = true;
    TutorialController* tutorial = Make();
    const std::string path = scenesManager->GetActiveScenePath();
    Seconds(0.3);
    ASSERT_EQ(Spotlighted(), tutorial->planeCard.get());
    // Comes while the engine card is still spotlighted, one step early. The controller remembers
    // it: after the upgrade and the pause, phase 2 is passed and the tap-to-fly button is not left
    // waiting under the spotlight.
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::DragPlaneModeStartedSignal>().Dispatch();
    manager->SetUpgradeLevel(UpgradeType::Engine, 1, path);
    Seconds(5.7);
    EXPECT_TRUE(manager->UpgradePhase2Passed());
    EXPECT_EQ(Spotlighted(), nullptr);
}

}  // namespace
}  // namespace TutorialsTest
