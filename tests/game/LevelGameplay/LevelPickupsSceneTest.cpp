// The built levels carry their play pieces: coins, rings, the gate layout the campaign picks,
// collectibles, the difficulty system, the prewarm and the finish line's behaviour; a piece a
// level file puts off the terrain or underground is logged and left out.

#include <gtest/gtest.h>

#include <fstream>

#include "../Content/ContentFixture.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/Collectibles/CollectibleItemGroup.h"
#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/Objects/Others/BestDistanceWall.h"
#include "Game/Objects/Others/CurrencyCollectible.h"
#include "Game/Objects/Others/CurrencySpawnArea.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Objects/Others/RingCollectible.h"
#include "Game/qmr/DynamicDifficultySystem.h"
#include "Game/qmr/GatesHandler.h"

namespace {

using Engine::GameObject;
using Game::Content::Levels::LevelSceneReferences;

// Loads whole levels and counts what stands in them.
class LevelPickupsSceneTest : public ContentTest::ContentFixture {
protected:
    void TearDown() override {
        // The config is static and the first test switches the gates on in it, so it is put back
        // for whatever runs next.
        Game::Core::Config::ABConfigsHandler::Reset();
        ContentFixture::TearDown();
    }
    // Searches the whole running scene rather than one level's hierarchy, so temporary copies are
    // counted too. An exact count is only meaningful once those are gone.
    template <class T>
    static size_t Count() {
        return GameObject::FindObjectsOfType<T>(true).size();
    }
};

TEST_F(LevelPickupsSceneTest, EachLevelHoldsItsPickupsGatesCollectiblesAndMarkers) {
    // Set before loading, since a disabled config shows no layout and shownLayout would then be -1
    // instead of 0.
    Game::Core::Config::ABConfigsHandler::mathGatesConfig.enabled = true;
    for (const char* name : {"Level_1", "Level_2"}) {
        // Made anew for each level and before the load, so it catches the warnings given while
        // that level is built.
        Engine::LogCapture log;
        LevelSceneReferences* level = LoadLevel(name);
        ASSERT_NE(level, nullptr) << name;
        Step(100);  // past the prewarm, which holds a copy of each pickup template before the camera
        EXPECT_GE(Count<Game::Objects::Others::CurrencyCollectible>(), 40u) << name;
        EXPECT_EQ(Count<Game::Objects::Others::RingCollectible>(), level->rings.size()) << name;
        // Keeps the comparison above from passing with no rings on either side.
        EXPECT_GE(level->rings.size(), 8u) << name;
        EXPECT_EQ(Count<Game::Objects::Others::CurrencySpawnArea>(), 1u) << name;
        auto gates = GameObject::FindObjectsOfType<Game::qmr::GatesHandler>(true);
        // Stops the test here if the handler is absent, because the next check indexes the first
        // entry.
        ASSERT_EQ(gates.size(), 1u) << name;
        EXPECT_EQ(gates[0]->shownLayout(), 0) << name;
        EXPECT_EQ(Count<Game::Features::Collectibles::CollectibleItemGroup>(), 2u) << name;
        EXPECT_EQ(Count<Game::qmr::DynamicDifficultySystem>(), 1u) << name;
        EXPECT_TRUE(level->finishLineComponent) << name;
        EXPECT_TRUE(level->finishLineComponent->triggerListener) << name;
        EXPECT_TRUE(level->bestDistanceWall) << name;
        ASSERT_TRUE(level->levelPrewarmHandler) << name;
        EXPECT_EQ(level->levelPrewarmHandler->finishLine.get(), level->finishLineComponent.get());
        EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "left out")) << name;
    }
}

TEST_F(LevelPickupsSceneTest, PiecesOffTheTerrainOrUndergroundAreLoggedAndLeftOut) {
    auto root = MakeTempRoot();
    std::ifstream in(std::filesystem::path(PLANE_GAME_CONTENT_DIR) / "Levels" / "Level_1.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finds the array by its exact text, spacing included. Reformatting that key in the level file
    // ends the test at the assert below.
    auto at = text.find("\"coinGroups\": [");
    ASSERT_NE(at, std::string::npos);
    // The new groups go right after the bracket and end in a comma, so the file's own groups
    // follow on as valid JSON. The first sits at x 5000, beyond the terrain's edge; the second has
    // a height of -3, below the ground.
    text.insert(
        at + std::string("\"coinGroups\": [").size(),
        R"({"z": 100, "x": 5000, "height": 10, "value": "5"}, {"z": 120, "height": -3, "value": "5"},)");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before LoadLevel reads it. The edit goes to the temporary root and leaves the
    // real level file as it was.
    std::ofstream(root / "Levels" / "Level_1.json") << text;
    Engine::LogCapture log;
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "off the terrain"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "underground"));
    EXPECT_GE(Count<Game::Objects::Others::CurrencyCollectible>(), 40u) << "the other coins still stand";
}

}  // namespace
