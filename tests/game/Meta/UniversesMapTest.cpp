// The universes map: pages and numbering over looped universes, window states of both layouts,
// the unlock of the next level, scrolling, and the open button's rules.

#include <gtest/gtest.h>

#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/UI/Others/LevelWindow.h"
#include "Game/UI/Others/UniverseMarker.h"
#include "Game/UI/Others/UniverseMarkersLine.h"
#include "Game/UI/Others/UniversesCanvasUniverse.h"
#include "MetaFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace MetaTest {
namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::UI::Canvases::UniversesCanvas;
using Game::UI::Others::LevelWindow;
using Game::UI::Others::UniversesCanvasUniverse;

// Builds the universes map over three universes of six levels and checks its pages, window states,
// unlock sequence and scrolling, then the button that opens it. OpenAt sets the level counter,
// enters that level and builds the map there, so what the map shows follows from the counter.
// Numbers and Locked turn a page into plain lists that a test compares in one go. Timed sequences
// run as routines and are checked just before and just after the moment they should finish. Layout
// 0 applies unless a test sets screenUI to 1.
class UniversesMapTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        MakeMapUniverses(3);
        Start();
        // Components are injected as they are enabled, so the container has to be running before
        // OpenAt builds the map.
        StartContainer();
    }

    /// Sets the counter, enters its level and builds the map there.
    UniversesCanvas* OpenAt(int counter) {
        SetCounter(counter);
        // The counter may go past the 18 levels, so the level is looked up through the scenes
        // manager and not taken from pool by index.
        Enter(scenesManager->GetLevelDataWithLevelCounter(counter));
        UniversesCanvas* map = Game::Content::Meta::UniversesMapBuilder::BuildMap();
        Frames(2);
        return map;
    }
    static std::vector<int> Numbers(const UniversesCanvasUniverse* page) {
        std::vector<int> out;
        for (const auto& w : page->levelWindowsList) out.push_back(w->levelNumber);
        return out;
    }
    static std::vector<bool> Locked(const UniversesCanvasUniverse* page) {
        std::vector<bool> out;
        for (const auto& w : page->levelWindowsList) out.push_back(w->IsLocked());
        return out;
    }
};

TEST_F(UniversesMapTest, TheLastUniverseOfACycleGetsTheFirstOnceMoreAsAFourthPage) {
    // Levels count from zero: 17 is the last of 18, and 17 / 6 gives page 2, the third universe.
    UniversesCanvas* map = OpenAt(17);
    ASSERT_EQ(map->universeCanvasUniversesList.size(), 4u);
    const UniversesCanvasUniverse* fourth = map->universeCanvasUniversesList[3].get();
    EXPECT_EQ(fourth->universeIndex, 3);
    // The extra page reuses the first universe's data but keeps counting: its index is 3, so its
    // numbers start at 3 * 6 = 18.
    EXPECT_EQ(fourth->universeData, universes[0]);
    EXPECT_EQ(Numbers(fourth), (std::vector<int>{18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(map->GetCurrentUniverseCanvasUniverseIndex(), 2);
    const auto& markers = map->universeMarkersLine->universeMarkersList;
    ASSERT_EQ(markers.size(), 4u);
    EXPECT_EQ(markers[3]->universeTitleText->text(), "UNIVERSE 4");
    // Page indices start at zero and titles at one. The enlarged marker belongs to the current
    // page, not to the extra one.
    EXPECT_TRUE(markers[2]->bigMode());
    EXPECT_EQ(map->currentUniverseTitle->text(), "Universe 3");
}

TEST_F(UniversesMapTest, LayoutZeroShowsTheCounterLevelReachedAndEveryLaterOneLocked) {
    UniversesCanvas* map = OpenAt(6);
    // Counter 6 lies in the middle universe, so no extra page is added.
    ASSERT_EQ(map->universeCanvasUniversesList.size(), 3u);
    EXPECT_EQ(map->GetCurrentUniverseCanvasUniverseIndex(), 1);
    const UniversesCanvasUniverse* second = map->universeCanvasUniversesList[1].get();
    EXPECT_EQ(Numbers(second).front(), 6);
    // Level 6 is the one the counter stands at and is open; 7 to 11 are locked. All of page 0 lies
    // behind the counter.
    EXPECT_EQ(Locked(second), (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(Locked(map->universeCanvasUniversesList[0].get()), std::vector<bool>(6, false));
    // A locked window's plane is drawn black and its name hidden.
    const LevelWindow* locked = second->levelWindowsList[1].get();
    EXPECT_EQ(locked->planeImage->color(), Engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(locked->planeNameText->enabled());
}

TEST_F(UniversesMapTest, LayoutOneShowsTheActiveLevelsProgressRoundedDown) {
    // The layout has to be chosen before OpenAt, because the windows are built for it.
    ABConfigsHandler::universesUI.screenUI = 1;
    SetCounter(2);
    manager->SetLevelCurrentBestDistance(100.0f, pool[2]->scenePath, 0.456f);
    UniversesCanvas* map = OpenAt(2);
    const UniversesCanvasUniverse* first = map->universeCanvasUniversesList[0].get();
    const LevelWindow* active = first->levelWindowsList[2].get();
    EXPECT_EQ(active->levelPlacement, 0);
    EXPECT_FLOAT_EQ(active->progressBarSize(), 0.456f);
    // 0.456 is 45.6 percent, and the text drops the fraction where rounding would give 46. The bar
    // keeps the exact value.
    EXPECT_EQ(active->progressText->text(), "45 %");
    // levelPlacement is a window's place relative to the active level: -1 behind it, 0 the level
    // itself, 1 ahead.
    EXPECT_EQ(first->levelWindowsList[1]->levelPlacement, -1);
    EXPECT_TRUE(first->levelWindowsList[1]->finishedObj->activeSelf());
    EXPECT_EQ(first->levelWindowsList[3]->levelPlacement, 1);
    EXPECT_TRUE(first->levelWindowsList[3]->IsLocked());
    EXPECT_FALSE(first->levelWindowsList[3]->progressBar->gameObject()->activeSelf());
}

TEST_F(UniversesMapTest, UnlockingTheNextLevelOnTheNextPageSlidesFirst) {
    UniversesCanvas* map = OpenAt(5);
    // Counter 5 is the last level of the first universe: level 6 opens on the second page.
    ASSERT_EQ(map->GetCurrentUniverseCanvasUniverseIndex(), 0);
    LevelWindow* next = map->GetNextLockedLevelWindow();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->levelNumber, 6);
    map->StartRoutine(map->UnlockNextLevelRoutine());
    // The routine runs up to its first wait inside StartRoutine, so the page index has changed
    // before any frame passes.
    EXPECT_EQ(map->GetCurrentUniverseCanvasUniverseIndex(), 1);
    // The window must stay locked while the page slides. It is still locked at 0.7 s and open at
    // 0.8 s, so the unlock falls between the two.
    Seconds(0.7);
    EXPECT_TRUE(next->IsLocked());
    Seconds(0.1);
    EXPECT_FALSE(next->IsLocked());
    // The search goes by the windows' present state, so once level 6 is open it finds level 7.
    EXPECT_EQ(map->GetNextLockedLevelWindow()->levelNumber, 7);
}

TEST_F(UniversesMapTest, TheUnlockEndsQuietlyWhenNothingIsLocked) {
    UniversesCanvas* map = OpenAt(17);
    // Opens every window by hand, the extra fourth page included; a single locked one would give
    // the routine something to unlock.
    for (const auto& page : map->universeCanvasUniversesList)
        for (const auto& window : page->levelWindowsList) window->ToggleLocked(false);
    bool done = false;
    // The wrapper raises the flag once the awaited routine has ended. Map and flag are parameters,
    // not captures, because a coroutine keeps its parameters in its own frame but not the lambda
    // that holds captures.
    auto run = [](UniversesCanvas* m, bool* flag) -> Engine::Routine {
        co_await m->UnlockNextLevelRoutine();
        *flag = true;
    };
    map->StartRoutine(run(map, &done));
    // Already true without a frame having run: with nothing to unlock, the routine ends without
    // waiting.
    EXPECT_TRUE(done);
    EXPECT_TRUE(log->Contains("no locked level left"));
}

TEST_F(UniversesMapTest, TheFinishedLevelSequenceOpensTheMapAndGivesTheChestInLayoutOne) {
    auto& ui = ABConfigsHandler::universesUI;
    ui.screenUI = 1;
    ui.chestReward = true;
    UniversesCanvas* map = OpenAt(1);
    auto* chest = Game::Content::Meta::UniversesMapBuilder::BuildChest();
    Frames(1);
    bool done = false;
    auto run = [](UniversesCanvas* m, Game::UI::Others::ChestRewardController* c,
                  bool* flag) -> Engine::Routine {
        co_await m->OnFinishedLevelRoutine(c);
        *flag = true;
    };
    map->StartRoutine(run(map, chest, &done));
    // The map is shown, its back button hidden and the chest opened before the first wait, so all
    // of this can be checked at once.
    EXPECT_TRUE(map->isShown());
    EXPECT_FALSE(map->universesCanvasBackButton->activeSelf());
    ASSERT_TRUE(chest->isOpen());
    EXPECT_EQ(chest->coins, Engine::BigInteger(100));
    EXPECT_EQ(chest->gems, 1);
    EXPECT_EQ(chest->tickets, 5);
    // Far longer than the remaining sequence takes, so only the missing claim can be holding it
    // back.
    Seconds(10.0);
    EXPECT_FALSE(done);  // waits for the claim
    chest->ClaimFunc();
    // 2 s after the chest, 1 s, then the layout-1 unlock scrolls for 0.75 s.
    Seconds(3.6);
    EXPECT_FALSE(done);
    Seconds(0.3);
    EXPECT_TRUE(done);
    // Level 1 was the finished one, so level 2 is now active and has placement 0.
    EXPECT_EQ(map->universeCanvasUniversesList[0]->levelWindowsList[2]->levelPlacement, 0);
}

TEST_F(UniversesMapTest, ScrollTargetsStayInRangeAndContentThatFitsDoesNotScroll) {
    struct Case {
        // The first four numbers are passed to ScrollTargetPosition in this order; the last is the
        // result it must return.
        float h, y, v, c, expected;
    };
    // 1 is the top of the list: a window near the top scrolls there, one far down part-way.
    for (const Case& c :
         {Case{300, -190, 1380, 2100, 1.0f}, Case{300, -1500, 1380, 2100, 1.0f - 460 / 720.0f},
          Case{300, -2000, 1380, 2100, 0.0f}, Case{300, -190, 1380, 1380, 0.0f},
          Case{300, -190, 1380, 900, 0.0f}}) {
        SCOPED_TRACE(c.c);
        EXPECT_FLOAT_EQ(UniversesCanvasUniverse::ScrollTargetPosition(c.h, c.y, c.v, c.c), c.expected);
    }
}

TEST_F(UniversesMapTest, TheOpenButtonIsHiddenInVipLevelsAndOnReplaysAndIdleInEventLevels) {
    using Game::UI::Buttons::Others::OpenUniversesCanvasButton;
    auto make = [] {
        auto* go = Engine::GameObject::Create("Open");
        // The button is attached and assigned before the first frame, so the component finds it
        // when it starts.
        auto* b = go->AddComponent<OpenUniversesCanvasButton>();
        b->button = go->AddComponent<Engine::UI::Button>();
        return b;
    };
    int presses = 0;
    auto sub = OpenUniversesCanvasButton::onPressed.Subscribe([&](OpenUniversesCanvasButton*) { ++presses; });

    Enter(pool[0]);
    // Each state is set before make(), so the new component meets it on its first frame.
    manager->SetReplayingLevelFromHangar(true);
    OpenUniversesCanvasButton* replay = make();
    Frames(1);
    EXPECT_FALSE(replay->gameObject()->activeSelf());
    manager->SetReplayingLevelFromHangar(false);

    OpenUniversesCanvasButton* plain = make();
    Frames(1);
    EXPECT_TRUE(plain->gameObject()->activeSelf());
    plain->button->Press();
    EXPECT_EQ(presses, 1);
    // The same button stays in place while the mode changes, so the event rule is applied at each
    // press: the count remains 1.
    manager->SetIsEvent(true);
    plain->button->Press();
    EXPECT_EQ(presses, 1);
    // Event mode is switched off so that the VIP mark alone can explain why the last button is
    // hidden.
    manager->SetIsEvent(false);

    // The level is marked before it is entered, so it is already a VIP level when the button
    // appears.
    pool[1]->SetVipLevelData(true);
    Enter(pool[1]);
    OpenUniversesCanvasButton* vip = make();
    Frames(1);
    EXPECT_FALSE(vip->gameObject()->activeSelf());
}

}  // namespace
}  // namespace MetaTest
