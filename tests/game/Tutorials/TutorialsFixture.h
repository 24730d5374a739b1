#pragma once
// The tutorials' tests: the progression fixture with the game's UI frame (the screens of the
// tutorials added as the game adds them), a tutorials configuration the test fills, an upgrades
// fake with the engine tier and affordable cards under the test's control, and the primary pointer
// pressed through the engine's input.

#include <memory>
#include <utility>
#include <vector>

#include "Game/Content/Tutorials/ToolsScreensBuilder.h"
#include "Game/Core/GameStates/GameState.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "engine/Core/Input.h"
#include "game/LevelGameplay/FakeUpgrades.h"
#include "game/Screens/ScreensFixture.h"

namespace TutorialsTest {

using namespace ScreensTest;
using Game::Core::GameStates::GameState;
using Game::UI::Tutorials::Config::TutorialsConfig;

class TutorialUpgrades : public LevelGameplayTest::FakeUpgrades {
public:
    std::vector<std::pair<UpgradeType, Engine::BigInteger>> affordable;
    std::vector<std::pair<UpgradeType, Engine::BigInteger>> GetAffordableUpgrades() override {
        return affordable;
    }
};

class TutorialsFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        configs.tutorials = std::make_shared<TutorialsConfig>();
    }

    /// The game's frame with the tutorial and offer screens.
    Halvorn::UIFramework::UIFrame* BuildToolsFrame() {
        templates = Engine::GameObject::Create("Templates");
        templates->SetActive(false);
        Engine::Object::DontDestroyOnLoad(templates);
        settings = Game::Content::Screens::ScreensBuilder::BuildUISettings(templates);
        Game::Content::Tutorials::ToolsScreensBuilder::AddScreens(*settings, templates);
        frame = settings->BuildUIFrame();
        frame->Initialize();
        return frame;
    }

    static void State(GameState previous, GameState next) {
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().Dispatch(previous, next);
    }
    static void LevelSetUp() {
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
    }
    /// A press and release of the primary pointer, one frame each.
    static void Tap() {
        Engine::Input::FeedMouseButton(0, true);
        Frames(1);
        Engine::Input::FeedMouseButton(0, false);
        Frames(1);
    }

    TutorialUpgrades upgrades;
};

}  // namespace TutorialsTest
