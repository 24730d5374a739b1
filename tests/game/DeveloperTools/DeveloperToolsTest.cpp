// The debug menu and developer commands, the game's page of the SDK debug menu, and the
// "--scene" switch's check.

#include <gtest/gtest.h>

#include <cfloat>

#include "Game/Core/Startup/DeveloperStart.h"
#include "Game/UI/Buttons/Others/DebugMenuButtons.h"
#include "Game/UI/Buttons/Others/DebugMenuSelectLevelButton.h"
#include "Game/UI/Canvases/DebugMenuCanvas.h"
#include "Game/Utils/Others/DeveloperCommands.h"
#include "Game/qmr/MyCustomDebugger.h"
#include "engine/Core/Input.h"
#include "engine/Core/Time.h"
#include "engine/UI/CanvasGroup.h"
#include "game/Screens/ScreensFixture.h"
#include "platform/PublisherSdk/DebugPages.h"

namespace DeveloperToolsTest {
namespace {

using namespace ScreensTest;
using Game::UI::Buttons::Others::DebugMenuGetCoinsButton;
using Game::UI::Buttons::Others::ToggleTimescaleButton;
using Game::Utils::Others::DeveloperCommands;

// Adds to the screens fixture a maker for the command component and the return to normal speed,
// which the time scale toggle can leave changed.
class DeveloperToolsTest : public ScreensFixture {
protected:
    void TearDown() override {
        // The time scale is static, so a test that stops halfway at 10 would otherwise speed up
        // the tests after it.
        Engine::Time::SetTimeScale(1.0f);
        ScreensFixture::TearDown();
    }
    // The component gets the fixture's data manager, so what a command does can be read back from
    // that manager.
    DeveloperCommands* Commands() {
        auto* commands = Engine::GameObject::Create("DeveloperCommands")->AddComponent<DeveloperCommands>();
        commands->persistentDataManager = manager.get();
        return commands;
    }
};

TEST_F(DeveloperToolsTest, GetCoinsAddsExactlyTheLargestDoubleAndTheTimeScaleTogglesBack) {
    // The result is not kept: the buttons' events are static and reach the component without a
    // reference to it.
    Commands();
    manager->SetCoinsAmount(Engine::BigInteger(5), false);
    DebugMenuGetCoinsButton::onPressed.Invoke();
    // The largest double has 53 one-bits followed by 971 zero-bits, (2^53 - 1) * 2^971, which is
    // 2^1024 - 2^971. Written out it has 309 digits.
    const Engine::BigInteger lots = Engine::BigInteger::Pow(2, 1024) - Engine::BigInteger::Pow(2, 971);
    EXPECT_EQ(lots, Engine::BigInteger(DBL_MAX));
    EXPECT_EQ(lots.ToString().size(), 309u);
    // The 5 coins from before must survive to the last digit; a sum made in doubles would lose
    // them, since neighbouring doubles of this size lie 2^971 apart.
    EXPECT_EQ(manager->GetCoinsAmount(), lots + 5);

    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    ToggleTimescaleButton::onPressed.Invoke();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 10.0f);
    ToggleTimescaleButton::onPressed.Invoke();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    // Anything not within 0.001 of 1 goes back to 1.
    Engine::Time::SetTimeScale(0.5f);
    ToggleTimescaleButton::onPressed.Invoke();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(DeveloperToolsTest, KeysRaiseTheDeveloperEventsOnlyWhenEnabled) {
    DeveloperCommands* commands = Commands();
    int pressed = 0;
    auto f = DeveloperCommands::onPressedF.Subscribe([&] { ++pressed; });
    // Press and release each get a frame of their own, so a second call starts again from a
    // released key.
    auto press = [] {
        Engine::Input::FeedKey(Engine::KeyCode::F, true);
        Frames(1);
        Engine::Input::FeedKey(Engine::KeyCode::F, false);
        Frames(1);
    };
    // keysEnabled has not been touched yet, so this press also shows that the keys are off by
    // default.
    press();
    EXPECT_EQ(pressed, 0);
    commands->keysEnabled = true;
    press();
    EXPECT_EQ(pressed, 1);
}

TEST_F(DeveloperToolsTest, ALevelChoiceSetsTheCounterEvenLowerAndGoesThere) {
    SetCounter(2);
    auto* button = Engine::GameObject::Create("Select")
                       ->AddComponent<Game::UI::Buttons::Others::DebugMenuSelectLevelButton>();
    button->persistentDataManager = manager.get();
    button->scenesManager = scenesManager;
    button->levelProgress = universesManager;
    // The managers are assigned before Setup and OnClick, because the click writes the counter and
    // starts the scene change through them.
    button->Setup(pool[0]);
    button->OnClick();
    // The counter falls from 2 to 0, the index of the first pooled level: a choice here may take
    // progress back, not just forward.
    EXPECT_EQ(manager->CurrentLevelCounter(), 0);
    // The counter is already set when OnClick returns, but the scene change takes game time, so
    // the active scene is checked after a wait.
    Seconds(3.0);
    EXPECT_EQ(scenesManager->GetActiveScenePath(), pool[0]->scenePath);
}

TEST_F(DeveloperToolsTest, TheMenuFadesInOnTheSecretEventAndOutOnItsCloseButton) {
    auto* go = Engine::GameObject::Create("DebugMenu");
    auto* group = go->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0.0f);
    auto* menu = go->AddComponent<Game::UI::Canvases::DebugMenuCanvas>();
    menu->canvasGroup = group;
    // Lets a frame pass before the static event is raised, so the new menu has been through its
    // start-up and is listening.
    Frames(1);
    Game::UI::Buttons::Others::SecretLevelSelectButton::onPressedRequiredTimes.Invoke();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    Game::UI::Buttons::Others::DebugMenuCloseButton::onPressed.Invoke();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->interactable());

    // The quotient is a floating-point division, so zero attempts give no error: 0 / 0 reads NaN,
    // 120 / 0 reads Infinity, and 120 / 4 reads 30.
    EXPECT_EQ(Game::UI::Canvases::DebugMenuCanvas::DistanceOverAttemptText(0.0f, 0),
              "distance: 0 attempt: 0 => NaN");
    EXPECT_EQ(Game::UI::Canvases::DebugMenuCanvas::DistanceOverAttemptText(120.0f, 0),
              "distance: 120 attempt: 0 => Infinity");
    EXPECT_EQ(Game::UI::Canvases::DebugMenuCanvas::DistanceOverAttemptText(120.0f, 4),
              "distance: 120 attempt: 4 => 30");
}

TEST_F(DeveloperToolsTest, TheCheatPanelButtonUnlocksTheLevelsOpensTheMenuAndClosesTheSdkMenu) {
    Platform::PublisherSdk::DebugPages pages;
    int closed = 0;
    pages.closeMenu = [&] { ++closed; };
    Game::qmr::MyCustomDebugger debugger;
    debugger.persistentDataManager = manager.get();
    // The close callback and the data manager are set before the page is built, so its buttons
    // find both when pressed.
    pages.AddPage(debugger.SetupScreen(pages));
    int opened = 0;
    auto listener = Game::UI::Buttons::Others::SecretLevelSelectButton::onPressedRequiredTimes.Subscribe(
        [&] { ++opened; });
    // Press looks a page up by its title, so a different title would make the presses below miss.
    ASSERT_EQ(pages.Pages().front().title, "Wendrift options");
    EXPECT_TRUE(pages.Press("Wendrift options", "Cheat Panel"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    // Unlocking puts the player on the last level of the pool; with five levels the index would be
    // 4.
    EXPECT_EQ(manager->CurrentLevelIndex(), static_cast<int>(pool.size()) - 1);
    EXPECT_TRUE(pages.Press("Wendrift options", "Player segmentation"));
    // A different button on the same page closes the menu as well, taking the count from 1 to 2.
    EXPECT_EQ(closed, 2);
}

TEST(DeveloperStartScene, AnUnknownSceneIsRefusedWithItsName) {
    // The scene is merely registered, with an empty builder, and never loaded: being known by path
    // is enough to be accepted.
    Engine::SceneManager::RegisterScene("Scenes/Test/Known", -1, [](Engine::Scene) {});
    EXPECT_EQ(Game::Core::Startup::DeveloperStart::ValidateScene("Scenes/Test/Known"), "");
    // An empty string means the scene is accepted; otherwise the result is the reason for the
    // refusal, with the name in quotes.
    const std::string why = Game::Core::Startup::DeveloperStart::ValidateScene("Nowhere");
    EXPECT_NE(why.find("'Nowhere'"), std::string::npos) << why;
    EXPECT_FALSE(Game::Core::Startup::DeveloperStart::ValidateScene("").empty());
    // This test has no fixture class to clean up after it, so it clears the static scene list
    // itself.
    Engine::SceneManager::Reset();
}

}  // namespace
}  // namespace DeveloperToolsTest
