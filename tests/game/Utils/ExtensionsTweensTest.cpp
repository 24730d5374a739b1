/*
 * Plays tween helpers and coroutine routines through a frame loop advanced by hand, and reads
 * transforms and canvas groups at chosen moments. The fixture clears the frame loop and the tween
 * manager around each test, because both are shared state that would otherwise carry running
 * tweens into the next one. Tweens start as soon as their helper is called, while routines have to
 * be started on the host component. After that nothing moves until the test ticks, so each
 * expected value follows from the number of ticks times the frame length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Tweening/TweenManager.h"
#include "engine/UI/CanvasGroup.h"

using namespace Engine;
using namespace Game::Utils::Others;
namespace Ext = Game::Utils::Others::Extensions;

namespace {

class Host : public Clonable<Host, Behaviour> {};

class ExtensionsTweensTest : public ::testing::Test {
protected:
    // The loop is reset before the host is created, so the host belongs to the fresh loop. The
    // closing tick gives it one frame before the test body, so a test that measures time must take
    // its own start value.
    void SetUp() override {
        FrameLoop::Reset();
        Tweening::TweenManager::ResetInstance();
        Debug::SetConsoleEnabled(false);
        host = GameObject::Create("Host")->AddComponent<Host>();
        Tick();
    }
    void TearDown() override {
        FrameLoop::Reset();
        Tweening::TweenManager::ResetInstance();
        Debug::SetConsoleEnabled(true);
    }
    // With the default step of 0.05 s, ten ticks are half a second and twenty are a full one.
    static void Tick(int n = 1, double dt = 0.05) {
        for (int i = 0; i < n; ++i) FrameLoop::Tick(dt);
    }
    static Transform* Make(const char* name) { return GameObject::Create(name)->transform(); }
    Host* host = nullptr;
};

// The starting scale of 2 plays no part in the target: halfway through the second the scale is 1 +
// 0.3 = 1.3, not 2.3, and it ends at exactly one instead of returning to 2.
TEST_F(ExtensionsTweensTest, PunchGoesToOnePlusTheDifferenceAndEndsAtOne) {
    Transform* t = Make("Punch");
    t->SetLocalScale({2, 2, 2});
    Ext::DoPunchSequence(t, 0.3f, 1.0f);
    Tick(10);
    EXPECT_NEAR(t->localScale().x, 1.3f, 1e-4f);
    Tick(10);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(ExtensionsTweensTest, WavesPulseContinuouslyAndStopWhereKilled) {
    Transform* t = Make("Wave");
    Tweening::Sequence wave = Ext::DoWaveSequence(t, 0.1f, 1.0f);
    EXPECT_NEAR(t->localScale().x, 0.9f, 1e-5f) << "starts at s - variation";
    Tick(10);
    EXPECT_NEAR(t->localScale().x, 1.1f, 1e-4f);
    Tick(10);
    EXPECT_NEAR(t->localScale().x, 0.9f, 1e-4f) << "each loop ends where the next starts";
    // A quarter of a loop leaves the scale between its extremes. A wave that kept running would
    // show another value five ticks later, so equality proves that killing freezes the scale where
    // it is, without completing or rewinding.
    Tick(5);
    const float mid = t->localScale().x;
    wave.Kill();
    Tick(5);
    EXPECT_EQ(t->localScale().x, mid);
}

// One turn a second is 90 degrees in five ticks. Twenty more ticks add a full turn and read 90
// again; the last five show that the second loop goes on instead of stopping.
TEST_F(ExtensionsTweensTest, SpinsKeepTurningOneTurnPerLoop) {
    Transform* t = Make("Spin");
    Ext::DoSpinSequence(t, Utils::Dimension::Z, 1.0f, Tweening::Ease::Linear);
    Tick(5);
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-2f);
    Tick(20);
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-2f);
    Tick(5);
    EXPECT_NEAR(t->localEulerAngles().z, 180.0f, 1e-2f);
}

// From 350 degrees to 0 the halfway angle is 175, where the shortest way round would give 355. The
// child keeps its world position when it is attached, so its local x starts at -10 and then runs
// to zero.
TEST_F(ExtensionsTweensTest, MovingToANewParentTurnsBackThroughTheWholeDifference) {
    Transform* parent = Make("Parent");
    parent->SetPosition({10, 0, 0});
    Transform* t = Make("Child");
    t->SetLocalEulerAngles({0, 0, 350});
    Ext::DoMoveToNewParentTween(t, parent, 1.0f, Tweening::Ease::Linear, Vector3(2, 2, 2));
    EXPECT_EQ(t->parent(), parent);
    EXPECT_NEAR(t->position().x, 0.0f, 1e-4f) << "the world pose is kept at first";
    Tick(10);
    EXPECT_NEAR(t->localEulerAngles().z, 175.0f, 1e-2f);
    Tick(10);
    EXPECT_EQ(t->localPosition(), Vector3::zero());
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(ExtensionsTweensTest, GroupFadesSwitchInteractivityAtTheRightMoments) {
    GameObject* go = GameObject::Create("Group");
    auto* group = go->AddComponent<UI::CanvasGroup>();
    // The object starts inactive and lets raycasts through, so the checks below can pass only if
    // the fade in switches both on itself.
    go->SetActive(false);
    group->SetBlocksRaycasts(false);
    Ext::FadeInAndEnableInteractable(group, 0.5f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(group->blocksRaycasts()) << "raycasts are blocked from the start";
    EXPECT_FALSE(group->interactable());
    Tick(9);
    EXPECT_FALSE(group->interactable());
    Tick(1);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());

    // Fading out drops both flags before its first frame, whereas fading in blocks raycasts at
    // once but waits for full alpha, at the tenth tick, to allow interaction.
    Ext::FadeOutAndDisableInteractable(group, 0.5f, false);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    Tick(10);
    EXPECT_EQ(group->alpha(), 0.5f);
    EXPECT_TRUE(go->activeSelf());
}

// The inner routine is taken by value so that it lives in this coroutine's frame while suspended.
// The reference must stay valid until the inner routine ends, since it is written only then.
Routine Timed(Routine inner, float& endedAt) {
    co_await std::move(inner);
    endedAt = Time::time();
}

// Moves last 0.5 s and start 0.2 s apart, so the third starts at 0.4 and arrives at 0.9. The
// routine itself ends at 3 * 0.2 + 0.5 = 1.1, one more interval after the last arrival. The
// tolerance of 0.051 allows one frame of delay.
TEST_F(ExtensionsTweensTest, SequentialMovesStartAndArriveOnSchedule) {
    std::vector<Transform*> items = {Make("A"), Make("B"), Make("C")};
    std::vector<std::pair<std::string, float>> log;  // event, seconds since the start
    const float t0 = Time::time();
    float ended = -1.0f;
    host->StartCoroutine(
        Timed(Ext::MoveToPositionSequentiallyRoutine(
                  items, {5, 0, 0}, 0.5f, 0.2f, Tweening::Ease::Linear,
                  [&](Transform* t) { log.emplace_back("start " + t->name(), Time::time() - t0); },
                  [&](Transform* t) { log.emplace_back("arrive " + t->name(), Time::time() - t0); }),
              ended));
    Tick(30);
    const std::vector<std::pair<std::string, float>> expected = {
        {"start A", 0.0f},  {"start B", 0.2f},  {"start C", 0.4f},
        {"arrive A", 0.5f}, {"arrive B", 0.7f}, {"arrive C", 0.9f},
    };
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].first, expected[i].first);
        EXPECT_NEAR(log[i].second, expected[i].second, 0.051f) << log[i].first;
    }
    EXPECT_NEAR(ended - t0, 1.1f, 0.051f);
    EXPECT_EQ(items[2]->position(), Vector3(5, 0, 0));
}

// Item i lands at centre + 2 * (sin(90i) * first axis + cos(90i) * second axis). Item 0 therefore
// lies along the second axis, at (1, 3, 0), and item 1 along the first, at (3, 1, 0).
TEST_F(ExtensionsTweensTest, CircleScatterLandsOnTheCircleInOrder) {
    std::vector<Transform*> items = {Make("0"), Make("1"), Make("2"), Make("3")};
    host->StartCoroutine(Ext::DistributeAsCircleRoutine(items, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, 2.0f, 0.0f,
                                                        0.5f, Tweening::Ease::Linear));
    Tick(12);
    auto near = [](Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; };
    EXPECT_TRUE(near(items[0]->position(), {1, 3, 0}));
    EXPECT_TRUE(near(items[1]->position(), {3, 1, 0}));
    EXPECT_TRUE(near(items[2]->position(), {1, -1, 0}));
    EXPECT_TRUE(near(items[3]->position(), {-1, 1, 0}));
}

// Two seconds over four points make 0.5 s for each point. Dividing by the three gaps instead would
// put x at 0.75 after ten ticks, outside the tolerance, which covers about one frame of movement
// (0.1).
TEST_F(ExtensionsTweensTest, ThroughAListOfPositionsInEqualSteps) {
    Transform* t = Make("Walker");
    std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    host->StartCoroutine(Ext::MoveThroughPositionsListRoutine(t, points, 2.0f));
    Tick(10);  // 0.5 s: the first step ends at position 1
    EXPECT_NEAR(t->position().x, 1.0f, 0.11f);
    Tick(30);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
}

}  // namespace
