// The frame of the upgrade screen on a new player's very first attempt: with the tutorials'
// HideUiOnFirstLaunch the top bar (counters, settings, "No ads") and the navigation bar stay hidden
// when the upgrade screen comes up, so tap to fly shows alone; any later attempt, or the switch off,
// brings both back as before. The counters stand beside the bar, so the crash's payout shows them
// while the bar is away.

#include <gtest/gtest.h>

#include <memory>

#include "../../game/Support/FakeRemoteConfigs.h"
#include "../Content/ContentFixture.h"
#include "../LevelGameplay/FakeUpgrades.h"
#include "../LevelGameplay/SaveFixture.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameStates/GameState.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Signals/CrashDistanceSignal.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/UI/Canvases/TopBarCanvas.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/Navigation/NavigationController.h"
#include "Game/UI/Tutorials/Config/TutorialsConfig.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"

namespace {

using Game::Core::GameStates::GameState;

class FirstAttemptMenusTest : public ContentTest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        ASSERT_EQ(Game::Content::Planes::PlaneTemplates::RegisterAll(), 7);
        Game::Core::Config::ABConfigsHandler::Reset();
    }
    void TearDown() override {
        Game::Core::Config::ABConfigsHandler::Reset();
        ContentFixture::TearDown();
    }
    static bool Shown(const Engine::UI::CanvasGroup* group) {
        return group != nullptr && group->gameObject()->activeInHierarchy() && group->alpha() > 0.5f;
    }
    static void ChangeState(GameState previous, GameState next) {
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().Dispatch(previous, next);
    }

    std::unique_ptr<LevelGameplayTest::SaveGame> save;
    FakeRemoteConfigs remote;
    LevelGameplayTest::FakeUpgrades upgrades;
};

TEST_F(FirstAttemptMenusTest, OnlyANewPlayersFirstAttemptKeepsTheTopAndNavigationBarsHidden) {
    const struct {
        bool hideUiOnFirstLaunch;
        int attemptsBefore, levelCounter;
        bool hidden;
    } cases[] = {{true, 0, 0, true}, {true, 1, 0, false}, {true, 0, 1, false}, {false, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.hideUiOnFirstLaunch << ", attempts "
                                        << c.attemptsBefore << ", counter " << c.levelCounter);
        TearDown();
        SetUp();
        remote.tutorials = std::make_shared<FakeRemoteConfigs::Tutorials>();
        remote.tutorials->HideUiOnFirstLaunch = c.hideUiOnFirstLaunch;
        save = std::make_unique<LevelGameplayTest::SaveGame>();
        for (int i = 0; i < c.attemptsBefore; ++i) save->manager->AddAttemptCountLevel();
        save->manager->SetCurrentLevelCounter(c.levelCounter);
        auto* level = LoadLevel("Level_1");
        ASSERT_NE(level, nullptr);
        auto* handler = level->gameplayHandler.get();
        auto* topBar = level->topBarCanvas.get();
        auto* navigation = level->navigationController.get();
        ASSERT_TRUE(handler != nullptr && topBar != nullptr && navigation != nullptr);
        ASSERT_FALSE(handler->setupDone()) << "the services must be there before the set-up";
        handler->persistentDataManager = save->manager.get();
        handler->remoteConfigs = &remote;
        handler->upgradesManager = &upgrades;
        topBar->persistentDataManager = navigation->persistentDataManager = save->manager.get();
        topBar->remoteConfigs = navigation->remoteConfigs = &remote;
        // The upgrade screen comes up: the set-up, then the game reaches Idle once loading ends.
        Step(40);
        ASSERT_TRUE(handler->setupDone());
        ChangeState(GameState::Loading, GameState::Idle);
        Step(40);  // past the bars' fades
        EXPECT_EQ(Shown(topBar->canvasTopBar.get()), !c.hidden) << "the top bar";
        EXPECT_EQ(topBar->canvasTopBar->interactable(), !c.hidden) << "its settings and No ads buttons";
        EXPECT_EQ(Shown(navigation->navigationCanvas.get()), !c.hidden) << "the navigation bar";
        EXPECT_EQ(navigation->navigationCanvas->blocksRaycasts(), !c.hidden);

        EXPECT_EQ(Shown(topBar->canvasCurrencies.get()), !c.hidden) << "the counters";

        // The launch hides both bars in every case; the crash's payout brings the counters back
        // while the bar stays away (they are not under it); a return to the upgrade screen after
        // it (the first attempt now counted) brings the bar back.
        ChangeState(GameState::Idle, GameState::Launch);
        save->manager->AddAttemptCountLevel();
        Step(40);
        EXPECT_FALSE(Shown(topBar->canvasTopBar.get()));
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::CrashDistanceSignal>().Dispatch(
            Engine::BigInteger(120), 0.1f, false);
        Step(40);
        EXPECT_TRUE(Shown(topBar->canvasCurrencies.get())) << "the counters at the crash";
        ASSERT_TRUE(level->coinsCounter);
        EXPECT_FALSE(level->coinsCounter->transform()->IsChildOf(topBar->canvasTopBar->transform()))
            << "the coin counter shows while the bar is away";
        ChangeState(GameState::Launch, GameState::Idle);
        Step(40);
        EXPECT_TRUE(Shown(topBar->canvasTopBar.get())) << "the top bar after the first attempt";
    }
}

}  // namespace
