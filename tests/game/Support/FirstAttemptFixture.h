#pragma once
// The first level loaded as a given player meets it: the tutorials' HideUiOnFirstLaunch switch,
// the attempts and level counter already in the save, the engine tier, a hangar replay. The
// gameplay handler gets its services before its set-up runs; the caller steps the frames (after
// wiring any other screen piece it checks).

#include <gtest/gtest.h>

#include <memory>

#include "../Content/ContentFixture.h"
#include "../LevelGameplay/FakeUpgrades.h"
#include "../LevelGameplay/SaveFixture.h"
#include "FakeRemoteConfigs.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/Tutorials/Config/TutorialsConfig.h"

class FirstAttemptFixture : public ContentTest::ContentFixture {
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
    /// Loads Level_1 with the save and the switch in place; null (with a failure) when it cannot.
    Game::Content::Levels::LevelSceneReferences* LoadFirstLevel(bool hideUiOnFirstLaunch, int attemptsBefore,
                                                                int engineTier = 1, int levelCounter = 0,
                                                                bool replay = false) {
        remote.tutorials = std::make_shared<FakeRemoteConfigs::Tutorials>();
        remote.tutorials->HideUiOnFirstLaunch = hideUiOnFirstLaunch;
        save = std::make_unique<LevelGameplayTest::SaveGame>();
        for (int i = 0; i < attemptsBefore; ++i) save->manager->AddAttemptCountLevel();
        save->manager->SetCurrentLevelCounter(levelCounter);
        save->manager->SetReplayingLevelFromHangar(replay);
        upgrades.engineTier = engineTier;
        auto* level = LoadLevel("Level_1");
        handler = level != nullptr ? level->gameplayHandler.get() : nullptr;
        EXPECT_NE(handler, nullptr) << "Level_1 and its gameplay handler";
        if (handler == nullptr) return nullptr;
        EXPECT_FALSE(handler->setupDone()) << "the services must be there before the set-up";
        handler->persistentDataManager = save->manager.get();
        handler->remoteConfigs = &remote;
        handler->upgradesManager = &upgrades;
        return level;
    }

    std::unique_ptr<LevelGameplayTest::SaveGame> save;
    FakeRemoteConfigs remote;
    LevelGameplayTest::FakeUpgrades upgrades;
    Game::Handlers::GameplayHandler* handler = nullptr;
};
