// The hangar: the snap positions and turntable yaw for the unlocked planes, moving past the last
// plane, the captions, the replay button's two roads and the navigation rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Content/Meta/HangarSceneBuilder.h"
#include "Game/Content/Meta/MetaScenes.h"
#include "Game/UI/Hangar/HangarController.h"
#include "Game/UI/Hangar/HangarPlaneScroller.h"
#include "Game/UI/Hangar/HangarReplayLevelButton.h"
#include "Game/UI/Hangar/HangarTurntable.h"
#include "Game/UI/Hangar/PlaneScrollerPoint.h"
#include "Game/qmr/HangarNavigation.h"
#include "MetaFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"

namespace MetaTest {
namespace {

using Game::UI::Hangar::HangarController;
using Game::UI::Hangar::HangarPlaneScroller;
using Game::UI::Hangar::HangarRotationPivotUpdater;
using Game::UI::Hangar::PlaneScrollerPoint;

// Runs the real hangar scene on one universe of six levels and checks where the plane list comes
// to rest, how far the turntable turns and which level the play button starts. EnterHangar loads
// the scene for a given level counter and finds its components; a test then scrolls by a number of
// planes and lets game time pass. Every stop event lands in stopped, so the tests can compare the
// order of stops with the points from Point(). The navigation test needs no hangar scene and uses
// a component of its own.
class HangarTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The stop event is static and outlives a single test. It is emptied before the
        // subscription below, because a later reset would drop this test's own listener as well.
        HangarPlaneScroller::ResetStaticEvents();
        Game::UI::Hangar::HangarReplayLevelButton::onPressed.Clear();
        MakeUniverses(1, 6);
        Start();
        StartContainer();
        Game::Content::Meta::MetaScenes::Register();
        stops = HangarPlaneScroller::OnStopDrag.Subscribe(
            [this](PlaneScrollerPoint* p) { stopped.push_back(p); });
    }
    void TearDown() override {
        HangarPlaneScroller::ResetStaticEvents();
        MetaFixture::TearDown();
    }

    /// Enters the hangar with the level counter at counter (counter + 1 planes unlocked).
    void EnterHangar(int counter) {
        // The counter has to be set before the scene loads, because the number of points follows
        // from it: counter 4 gives five planes plus one trailing point, six in all.
        SetCounter(counter);
        Engine::SceneManager::LoadScene(Game::Content::Meta::HangarSceneBuilder::SceneName);
        // Lets the freshly loaded scene run a few frames before its components are looked up. The
        // pointers belong to that scene, so each new call has to find them again.
        Frames(3);
        scroller = Engine::GameObject::FindObjectOfType<HangarPlaneScroller>();
        turntable = Engine::GameObject::FindObjectOfType<HangarRotationPivotUpdater>();
        controller = Engine::GameObject::FindObjectOfType<HangarController>();
        ASSERT_NE(scroller, nullptr);
        ASSERT_NE(turntable, nullptr);
    }
    float Position() const { return scroller->scrollRect->horizontalNormalizedPosition(); }
    float Yaw() const {
        float y = turntable->transform()->localEulerAngles().y;
        // Maps an angle from 0 to 360 onto -180 to 180, so a turn to the left reads as negative:
        // 336 becomes -24.
        return y > 180.0f ? y - 360.0f : y;
    }
    PlaneScrollerPoint* Point(int k) const {
        return scroller->planeScrollerPointsList[static_cast<size_t>(k)].get();
    }

    HangarPlaneScroller* scroller = nullptr;
    HangarRotationPivotUpdater* turntable = nullptr;
    HangarController* controller = nullptr;
    Engine::Subscription stops;
    std::vector<PlaneScrollerPoint*> stopped;
};

TEST_F(HangarTest, OnePlaneAlwaysSnapsToTheStartAndKeepsTheTurntableStraight) {
    EnterHangar(0);
    ASSERT_EQ(scroller->planeScrollerPointsList.size(), 2u);
    EXPECT_FLOAT_EQ(HangarPlaneScroller::TargetPosition(1080.0f, 0, 2), 0.0f);
    // With one plane there is no distance to divide by, so both the plane and the trailing point
    // map to 0.
    EXPECT_FLOAT_EQ(HangarPlaneScroller::TargetPosition(1080.0f, 1, 2), 0.0f);
    // The step leads to the trailing point; the 1.5 s also cover the snap back, which is why the
    // last recorded stop is plane 0.
    scroller->ScrollToPlane(+1);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(Position(), 0.0f);
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
    ASSERT_FALSE(stopped.empty());
    EXPECT_EQ(stopped.back(), Point(0));
}

TEST_F(HangarTest, SnappingToPlaneTwoOfFiveGivesHalfwayAndMinusTwentyFourDegrees) {
    EnterHangar(4);
    ASSERT_EQ(scroller->planeScrollerPointsList.size(), 6u);
    scroller->ScrollToPlane(+2);
    // The stop is reported during the ScrollToPlane call itself, before any frame has run, so no
    // waiting is needed here.
    EXPECT_EQ(stopped.back(), Point(2));
    Seconds(1.5);  // the move and an idle snap back to the same point
    // Five planes divide the range into four steps: 0, 0.25, 0.5, 0.75 and 1. Plane 2 therefore
    // rests at 2 / 4 = 0.5.
    EXPECT_NEAR(Position(), 0.5f, 1e-3f);
    EXPECT_NEAR(Yaw(), -24.0f, 0.05f);
    EXPECT_EQ(stopped.back(), Point(2));
    // Captions: plane 2 belongs to a beaten level.
    EXPECT_EQ(controller->playLabels.front()->text(), controller->replayTxt);
    // Planes count from zero and captions from one, so plane 2 shows L3.
    EXPECT_EQ(controller->planeName->text(), "U1 L3 Tier1");
}

TEST_F(HangarTest, MovingPastTheLastPlaneReachesTheTrailingPointAndSnapsBack) {
    EnterHangar(4);
    scroller->ScrollToPlane(+4);
    Seconds(1.5);
    EXPECT_NEAR(Position(), 1.0f, 1e-3f);
    EXPECT_EQ(controller->playLabels.front()->text(), controller->continueTxt);  // level 5 is the current one
    const std::string name = controller->planeName->text();
    // Forgets the stops made on the way to plane 4, so that index 0 below is the trailing point
    // and index 1 the snap back.
    stopped.clear();
    scroller->ScrollToPlane(+1);
    ASSERT_EQ(stopped.size(), 1u);
    // Having no template is what tells the trailing point from a real plane.
    EXPECT_FALSE(stopped[0]->HasTemplate());
    EXPECT_EQ(controller->planeName->text(), name);  // the trailing point changes no caption
    // The trailing point shares the last plane's position, so the list stays at 1 instead of
    // running past its end.
    EXPECT_NEAR(Position(), 1.0f, 1e-3f);
    Seconds(0.6);
    ASSERT_GE(stopped.size(), 2u);
    EXPECT_EQ(stopped[1], Point(4));
    EXPECT_NEAR(Position(), 1.0f, 1e-3f);
}

TEST_F(HangarTest, ThePlayButtonReplaysABeatenLevelAndPlaysTheCurrentOneNormally) {
    EnterHangar(4);
    scroller->ScrollToPlane(+4);
    Seconds(1.0);
    // First road: the scroller is called directly. Plane 4 is the level at counter 4, not yet
    // beaten, so it starts as normal play with the replay flag down.
    scroller->OnPressedReplay();
    EXPECT_FALSE(manager->ReplayingLevelFromHangar());
    Seconds(5.0);
    EXPECT_EQ(scenesManager->GetActiveScenePath(), pool[4]->scenePath);

    EnterHangar(4);
    // The newly loaded scroller starts at plane 0 again, so one step selects plane 1, a beaten
    // level.
    scroller->ScrollToPlane(+1);
    Seconds(1.0);
    // Second road: the button's static event reaches the scroller without a direct call, and this
    // time the replay flag goes up.
    Game::UI::Hangar::HangarReplayLevelButton::onPressed.Invoke();
    Seconds(5.0);
    EXPECT_TRUE(manager->ReplayingLevelFromHangar());
    EXPECT_EQ(scenesManager->GetActiveScenePath(), pool[1]->scenePath);
}

TEST_F(HangarTest, ALevelWithoutAHangarPlaneGetsAnEmptyPivotAndALogLine) {
    EnterHangar(2);
    auto* creator = Engine::GameObject::FindObjectOfType<Game::UI::Hangar::HangarPlanesCreator>();
    ASSERT_NE(creator, nullptr);
    // The missing plane still takes up a pivot: counter 2 gives three, which keeps pivots and
    // levels in step.
    EXPECT_EQ(creator->pivotCount(), 3);
    EXPECT_TRUE(log->Contains("no hangar plane \"U1L1_Hangar\""));
}

TEST_F(HangarTest, NavigationOpensOnlyFromOutsideAndLeavingAlwaysClearsTheReplay) {
    auto* go = Engine::GameObject::Create("Navigation");
    auto* navigation = go->AddComponent<Game::qmr::HangarNavigation>();
    navigation->scenesManager = scenesManager;
    navigation->persistentDataManager = manager.get();
    Enter(pool[0]);
    manager->SetReplayingLevelFromHangar(true);
    // The active scene is an ordinary level, yet the replay flag alone makes isHangar() true.
    EXPECT_TRUE(navigation->isHangar());
    navigation->OpenHangar();  // during a replay: nothing
    // A scene change could take effect a frame later, so two frames pass before the path is
    // compared.
    Frames(2);
    EXPECT_EQ(scenesManager->GetActiveScenePath(), pool[0]->scenePath);
    manager->SetReplayingLevelFromHangar(false);
    navigation->ExitHangar();  // outside the hangar: only the flag
    EXPECT_FALSE(manager->ReplayingLevelFromHangar());
    Frames(2);
    EXPECT_EQ(scenesManager->GetActiveScenePath(), pool[0]->scenePath);
}

}  // namespace
}  // namespace MetaTest
