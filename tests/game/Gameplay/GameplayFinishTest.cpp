// The finish line: what the player sees from the crossing to the map, the distance label past
// the line, and where a finished level leads by its kind: back to the level before a VIP level,
// back to the level counter's level after a hangar replay, straight on after the last level of a
// universe (unless coins persist), else to the popup's continue button.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../LevelGameplay/FakeScenes.h"
#include "../LevelGameplay/SaveFixture.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/UI/Buttons/UseRocketButton/FloatingUseRocketButtonBehavior.h"
#include "Game/UI/Canvases/DoubleIncomeCanvas.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/Popups/LevelComplete/LevelCompletePopup.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "GameplayLevelFixture.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

using namespace GameplayTest;
using Game::Core::Config::ABConfigsHandler;

namespace {

// Drives a level handler across the finish line with fake managers and checks where it leads and
// what is on screen meanwhile. A test hands the handler plain pointers to a local save and, where
// the route matters, to these two fakes, then calls EmulateFinishLevel and advances time with
// Step, 0.02 s a step. The handler's choice comes back as a word in went, which the wait loops
// poll until it is no longer empty. The pointers must be cleared before the locals die, because
// the handler lives on into the fixture's TearDown.
class RoutingScenes : public LevelGameplayTest::FakeScenes {
public:
    // Empty means no route has been taken yet. A later route overwrites an earlier one, and the
    // loops stop stepping at the first they see.
    std::string went;
    bool vipMenuAfterLoading = false;
    LevelPtr before = std::make_shared<Game::Data::LevelData>();
    LevelPtr LevelBeforeEnteringVIPLevelLevelData() const override { return before; }
    void SetShouldEnableVIPLevelSelectMenuAfterLoadingLevel(bool on) override { vipMenuAfterLoading = on; }
    void GoToNextLevel() override { went = "next"; }
    void GoToCurrentLevelCounterLevel() override { went = "counter"; }
    // Compares the pointers, not the levels' contents: an equal but separate LevelData gives
    // "other". With before set to null, a call with null would be recorded as "before VIP".
    void GoToLevel(LevelPtr level) override { went = level == before ? "before VIP" : "other"; }
};

// Answers the one question these tests vary, whether the active level is the last of its universe;
// the other overrides return fixed values just to complete the interface.
class LastLevelUniverses : public Game::Managers::Universes::IUniversesManager {
public:
    bool last = false;
    bool ActiveSceneIsLastLeveInAUniverse() const override { return last; }
    int GetUniverseDataIndex(const Game::Data::UniverseData*) const override { return 0; }
    int GetCurrentUniverseDataIndex() const override { return 0; }
    int GetAllLevelDatasAmount() const override { return 0; }
    std::vector<LevelPtr> GetAllLevelDatasList(bool) const override { return {}; }
    LevelPtr GetLevelDataWithLevelIndex(int) const override { return nullptr; }
    bool LevelHasBeenReached(int) const override { return true; }
    bool LevelHasBeenReached(const Game::Data::LevelData*) const override { return true; }
    UniversePtr GetActiveSceneLevelDataUniverseData() const override { return nullptr; }
    int GetCurrentUniverseNumber() const override { return 1; }
    int GetUniverseGlobalIndexFromUnivIndex(int) const override { return 0; }
    int GetLevelPlacement(const Game::Data::LevelData*) const override { return 0; }
    const std::vector<UniversePtr>& GetUniverseDatasList() const override { return _universes; }
    std::vector<UniversePtr> GetLoopedUniverseDatasList() const override { return {}; }
    int GetActiveSceneLevelDataIndexInUniverse() const override { return 0; }
    int GetCurrentCompletedUniversesAmount() const override { return 0; }
    UniversePtr GetLevelDataUniverseData(const Game::Data::LevelData*) const override { return nullptr; }
    std::vector<std::string> GetUnlockedHangarPlaneTemplatesList() const override { return {}; }
    std::vector<LevelPtr> GetAllBeatenLevelDatasList() const override { return {}; }
    LevelPtr GetLevelDataWithHangarPlaneTemplate(std::string_view) const override { return nullptr; }
    LevelPtr GetLevelDataWithPlaneSkinData(std::string_view) const override { return nullptr; }
    int GetLevelDataTemplateLevelIndex(const Game::Data::LevelData*) const override { return 0; }
    float GetCurrentLevelDistanceOverAttempt() const override { return 0.0f; }

private:
    // Stays empty. It exists because GetUniverseDatasList returns a reference, which needs a list
    // that outlives the call.
    std::vector<UniversePtr> _universes;
};

// Runs each kind on a freshly set up level and compares the recorded route. The replay row also
// has coins persisting, so it shows that this setting, which holds back the last level of a
// universe, does not hold back a replay.
TEST_F(GameplayHandlerLevelTest, AFinishedLevelLeadsOnByItsKind) {
    const struct {
        const char* kind;
        bool vip, replay, last, persist;
        const char* went;  // "" waits for the continue button
    } cases[] = {
        {"VIP", true, false, false, false, "before VIP"},
        {"hangar replay", false, true, false, true, "counter"},
        {"last of its universe", false, false, true, false, "next"},
        {"last of its universe, coins persist", false, false, true, true, ""},
        {"any other", false, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The framework calls SetUp once per test, not once per row. Tearing down first closes
        // that level, or the previous row's, and the framework's own final TearDown then closes
        // the last one.
        TearDown();
        SetUp();
        LevelGameplayTest::SaveGame save;
        RoutingScenes scenes;
        scenes.activeLevel = std::make_shared<Game::Data::LevelData>();
        scenes.activeLevel->SetVipLevelData(c.vip);
        LastLevelUniverses universes;
        universes.last = c.last;
        save.manager->SetReplayingLevelFromHangar(c.replay);
        // The setting belongs to the config class and not to the handler, so each row writes its
        // own value, off as well as on.
        ABConfigsHandler::persistCoinsConfig.enabled = c.persist;
        handler->persistentDataManager = save.manager.get();
        handler->scenesManager = &scenes;
        handler->universesManager = &universes;
        handler->EmulateFinishLevel();
        // At most 1000 steps, 20 s. Rows that expect "" use up the whole wait, which shows that
        // nothing leads on without the button.
        for (int i = 0; i < 1000 && scenes.went.empty(); ++i) Step();
        EXPECT_EQ(scenes.went, c.went);
        if (c.vip) {
            EXPECT_TRUE(scenes.vipMenuAfterLoading);
        }
        if (c.replay) {
            EXPECT_FALSE(save.manager->ReplayingLevelFromHangar()) << "the replay is over";
        }
        if (*c.went == '\0') {
            ASSERT_TRUE(handler->levelCompletePopup);
            EXPECT_TRUE(handler->levelCompletePopup->isOpen()) << "the popup waits for continue";
            handler->OnPressedLevelFinishedPanelContinueButton();
            // The wait works a second time because went is still empty here; only the continue
            // press can have filled it by the end.
            for (int i = 0; i < 1000 && scenes.went.empty(); ++i) Step();
            EXPECT_EQ(scenes.went, "next");
        }
        // Nothing of the fakes outlives the case.
        handler->scenesManager = nullptr;
        handler->universesManager = nullptr;
        handler->persistentDataManager = nullptr;
    }
}

// What the player sees from the crossing to the map: a burst at the plane, the rocket button and,
// after the level's coins, the counters faded away, and after continue the income card for its
// full show before the level changes.
TEST_F(GameplayHandlerLevelTest, TheFinishShowsItsBurstFadesTheFlightWidgetsAndShowsTheIncomeBeforeTheMap) {
    LevelGameplayTest::SaveGame save;
    RoutingScenes scenes;
    scenes.activeLevel = std::make_shared<Game::Data::LevelData>();
    // With last left false and no VIP or replay set, this level takes the route through the popup
    // and its continue button.
    LastLevelUniverses universes;
    handler->persistentDataManager = save.manager.get();
    handler->scenesManager = &scenes;
    handler->universesManager = &universes;
    auto* rocket = handler->floatingUseRocketButtonBehavior.get();
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(rocket->canvasGroup.get(), nullptr);
    // Forced on and opaque, so that the zero alpha and the inactive object checked below can only
    // come from the finish.
    rocket->gameObject()->SetActive(true);
    rocket->canvasGroup->SetAlpha(1.0f);
    auto* income = handler->doubleIncomeCanvas.get();
    ASSERT_NE(income, nullptr);
    // Read before the finish, since the plane keeps moving; the burst is compared with this point
    // after a single step.
    const Vector3 at = handler->plane->GetPlaneModel()->mainRigidbody->position();

    handler->EmulateFinishLevel();
    Step();
    int bursts = 0;
    for (auto* ps : GameObject::FindObjectsOfType<Engine::ParticleSystem>(true))
        if (ps->gameObject()->name().rfind("FinishLineBurst", 0) == 0) {
            ++bursts;
            EXPECT_LT(Vector3::Distance(ps->transform()->position(), at), 1.0f) << "at the plane's body";
        }
    EXPECT_EQ(bursts, 1);
    Step(20);
    EXPECT_NEAR(rocket->canvasGroup->alpha(), 0.0f, 1e-4f);
    EXPECT_FALSE(rocket->canvasGroup->blocksRaycasts()) << "a faded button takes no taps";
    EXPECT_FALSE(rocket->gameObject()->activeSelf()) << "and is gone once faded";

    for (int i = 0; i < 1000 && !handler->levelCompletePopup->isOpen(); ++i) Step();
    ASSERT_TRUE(handler->levelCompletePopup->isOpen());
    Step(50);
    EXPECT_NEAR(handler->coinsCurrencyCounter->canvasGroup->alpha(), 0.0f, 1e-4f)
        << "counters leave with the fly-in";
    EXPECT_NEAR(income->canvasGroup->alpha(), 0.0f, 1e-4f) << "the income card waits for continue";

    handler->OnPressedLevelFinishedPanelContinueButton();
    Step(50);  // 1 s into the show
    EXPECT_GT(income->canvasGroup->alpha(), 0.9f);
    EXPECT_EQ(income->multText->text().rfind("x", 0), 0u) << income->multText->text();
    EXPECT_EQ(scenes.went, "") << "the map waits for the show";
    // Together with the 50 steps above this makes 200 since continue: 200 x 0.02 s = 4 s.
    Step(150);  // past its 4 s
    EXPECT_NEAR(income->canvasGroup->alpha(), 0.0f, 1e-4f);
    for (int i = 0; i < 1000 && scenes.went.empty(); ++i) Step();
    EXPECT_EQ(scenes.went, "next");
    // The fakes and the save are destroyed when this body ends, before TearDown runs, so the
    // handler must let go of them here.
    handler->scenesManager = nullptr;
    handler->universesManager = nullptr;
    handler->persistentDataManager = nullptr;
}

// A VIP level entered with no regular level remembered (a developer start) still leads somewhere:
// the level counter's level, with a warning.
TEST_F(GameplayHandlerLevelTest, AVipLevelWithoutARememberedLevelReturnsToTheCountersLevel) {
    LevelGameplayTest::SaveGame save;
    RoutingScenes scenes;
    // Stands for a VIP level entered with nothing to go back to.
    scenes.before = nullptr;
    scenes.activeLevel = std::make_shared<Game::Data::LevelData>();
    scenes.activeLevel->SetVipLevelData(true);
    LastLevelUniverses universes;
    handler->persistentDataManager = save.manager.get();
    handler->scenesManager = &scenes;
    handler->universesManager = &universes;
    // Must exist before the finish is emulated, so that a warning logged at any moment up to the
    // route is caught.
    Engine::LogCapture log;
    handler->EmulateFinishLevel();
    for (int i = 0; i < 1000 && scenes.went.empty(); ++i) Step();
    // Also rules out a jump to the missing level: GoToLevel with null would have recorded "before
    // VIP".
    EXPECT_EQ(scenes.went, "counter");
    EXPECT_TRUE(scenes.vipMenuAfterLoading);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no level to return to from the VIP level"));
    handler->scenesManager = nullptr;
    handler->universesManager = nullptr;
    handler->persistentDataManager = nullptr;
}

}  // namespace

// The plane flies on past the line while the finish show runs: the label keeps the distance the
// level records and leaves the screen with the plane once the wall fades, clear of the popup.
TEST_F(GameplayHandlerLevelTest, TheDistanceLabelKeepsTheRecordedDistanceAndLeavesAtTheFinish) {
    LevelGameplayTest::SaveGame save;
    handler->persistentDataManager = save.manager.get();
    ASSERT_TRUE(Launch());
    Step(60);
    auto* label = handler->distanceCounterLabel.get();
    ASSERT_TRUE(label->shown());
    handler->EmulateFinishLevel();
    const std::string path = Engine::SceneManager::GetActiveScene().path();
    // Read with no step after the finish, so the distance has to be stored within that call. The
    // cast drops the fraction: a stored 87.6 gives 87, and the label must then read "87 m".
    const int recorded = static_cast<int>(save.manager->GetLevelCurrentBestDistance(path));
    ASSERT_GT(recorded, 0);
    Step(50);  // 1 s on
    // Without this the label check would prove little: if the plane had stopped, a label still
    // following the live distance would show the same number.
    ASSERT_GT(handler->GetFlightDistance(), recorded) << "the plane flew on";
    EXPECT_EQ(label->text->text(), std::to_string(recorded) + " m");
    // 50 + 20 steps are 1.4 s since the finish.
    Step(20);  // past the 1.25 s
    EXPECT_FALSE(label->shown());
    // Checked besides shown() because the text object could still be active while the label
    // reports itself hidden.
    EXPECT_FALSE(label->text->gameObject()->activeInHierarchy());
    handler->persistentDataManager = nullptr;
}
