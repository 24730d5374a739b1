// The first full load of plane tickets: given once to a player past the first level whose save
// was never opened with tickets on and who has no recharge timer yet, reported at TicketInit.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Handlers/PlaneTicketsFirstFill.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/UI/CurrencyCounters/PlaneTicketsCurrencyCounter.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"

namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Handlers::PlaneTicketsFirstFill;
using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;
using Game::UI::CurrencyCounters::PlaneTicketsCurrencyCounter;

// Keeps each reported transaction in order, so a test can compare the full list and notice extra
// or missing reports.
class Reporter : public Game::Objects::Others::Seams::IItemTransactionReporter {
public:
    void OnItemTransaction(GameItemType item, double amount, PlacementType placement) override {
        heard.emplace_back(item, amount, placement);
    }
    std::vector<std::tuple<GameItemType, double, PlacementType>> heard;
};

// Each test works on the manager that Start() opens over the save. Calling Start() again plays a
// restart of the game, which shows what reached the file.
class PlaneTicketsFirstFillTest : public PersistentDataTest::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        ABConfigsHandler::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        Start();
    }
    void TearDown() override {
        // The shared config and frame loop are cleared first, and the base fixture, set up first,
        // is torn down last.
        ABConfigsHandler::Reset();
        Engine::FrameLoop::Reset();
        ManagerTest::TearDown();
    }

    Reporter reporter;
};

TEST_F(PlaneTicketsFirstFillTest, TheFullLoadIsGivenOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* name;
        bool opened;
        int counter;
        bool timer;
        float capacity;
        int given;
    };
    // The first row meets every condition, and the last three each break just one, so a failure
    // names the condition at fault. The second row shows the load scaling with capacity: 30 x 1.5
    // = 45.
    const Case cases[] = {
        {"due", false, 3, false, 1.0f, 30},
        {"raised capacity", false, 3, false, 1.5f, 45},
        {"already opened with tickets", true, 3, false, 1.0f, 0},
        {"first level", false, 0, false, 1.0f, 0},
        {"timer exists", false, 3, true, 1.0f, 0},
    };
    for (const Case& c : cases) {
        // The old manager is released before its file is removed, so the one opened by Start()
        // finds no earlier save to read.
        manager.reset();
        std::filesystem::remove(SavePath());  // each case starts from a new save
        Start();
        manager->SetCurrentLevelCounter(c.counter);
        // Starting from 2 shows that the load is added and not filled up to a limit: 2 + 30 = 32.
        manager->SetPlaneTicketsAmount(Engine::BigInteger(2));
        manager->SetTicketsCapacityFactor(c.capacity);
        if (c.opened) manager->SetOpenedGameWithPlaneTicketsABOn();
        if (c.timer) manager->SetTimer(PlaneTicketsCurrencyCounter::TIMER_KEY);
        // The reporter is shared by all rows, so it is emptied once the row is prepared, and only
        // the call under test is heard.
        reporter.heard.clear();

        EXPECT_EQ(PlaneTicketsFirstFill::OnAboutToInitializeTimer(manager.get(), &reporter), c.given)
            << c.name;
        EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(2 + c.given)) << c.name;
        using T = std::tuple<GameItemType, double, PlacementType>;
        std::vector<T> expected;
        // A row that gives nothing expects no report at all, not a report of 0.
        if (c.given > 0) expected.emplace_back(GameItemType::Ticket, c.given, PlacementType::TicketInit);
        EXPECT_EQ(reporter.heard, expected) << c.name;
    }
}

// The gift and the recharge key reach the file together: a game stopped before the level marks
// the save gives nothing more at the next start.
TEST_F(PlaneTicketsFirstFillTest, TheGiftIsSavedWithItsKeyAndGivenOnce) {
    manager->SetCurrentLevelCounter(4);
    manager->SetPlaneTicketsAmount(Engine::BigInteger(0));
    // An assertion stops the test here if no gift was made, since the restart below would then
    // prove nothing.
    ASSERT_EQ(PlaneTicketsFirstFill::OnAboutToInitializeTimer(manager.get(), &reporter), 30);

    Start();  // a restart before the level marked the save
    EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(30));
    // The level counter still qualifies and the opened mark is still unset, as the next check
    // confirms, so only the saved recharge key can be holding back a second 30.
    EXPECT_EQ(PlaneTicketsFirstFill::OnAboutToInitializeTimer(manager.get(), &reporter), 0);
    EXPECT_FALSE(manager->HasOpenedGameWithPlaneTicketsABOn());
}

TEST_F(PlaneTicketsFirstFillTest, TheLevelMarksTheSaveOnTheFrameAfterItsSetUp) {
    Engine::FrameLoop::Reset();
    Engine::GameObject* go = Engine::GameObject::Create("Handler");
    // The routine needs a behaviour to run on, and a bare one is enough.
    auto* host = go->AddComponent<Game::Core::GameBehaviour>();
    host->StartRoutine(PlaneTicketsFirstFill::MarkOpenedGameNextFrame(manager.get()));
    // Starting the routine must not mark the save at once; the mark waits for the ticks that
    // follow.
    EXPECT_FALSE(manager->HasOpenedGameWithPlaneTicketsABOn());
    Engine::FrameLoop::Tick(1.0 / 60.0);
    Engine::FrameLoop::Tick(1.0 / 60.0);
    EXPECT_TRUE(manager->HasOpenedGameWithPlaneTicketsABOn());
    // The record is read back from the file, so the mark must have been saved and not just set in
    // memory.
    EXPECT_TRUE(FileRecord().hasOpenedGameWithPlaneTicketsABOn);
    Engine::Object::DestroyImmediate(go);
}

TEST_F(PlaneTicketsFirstFillTest, NoSaveManagerGivesNothing) {
    EXPECT_EQ(PlaneTicketsFirstFill::OnAboutToInitializeTimer(nullptr, &reporter), 0);
    // With no manager this call has nothing to mark and must simply return; the test passes that
    // step by not crashing.
    PlaneTicketsFirstFill::MarkOpenedGame(nullptr);
    EXPECT_TRUE(reporter.heard.empty());
}

}  // namespace
