/*
 * Runs tweens on real game objects by stepping the frame loop by hand, so that each expected value
 * follows from the number of frames. The fixture resets the loop and the tween manager around each
 * test. The tests cover timing under a time scale, tweens that end with their objects, killing by
 * target, rotation modes, punches and shakes, UI properties, and waiting for a tween from a task
 * or a coroutine. A frame lasts 0.1 seconds unless stated otherwise, so ten ticks make up a tween
 * of one second.
 */
#include <gtest/gtest.h>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Task.h"
#include "engine/Core/Time.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

class ObjectTweenTest : public ::testing::Test {
protected:
    // Resetting here as well as in TearDown gives each test a fresh loop and manager whatever ran
    // before it.
    void SetUp() override {
        FrameLoop::Reset();
        TweenManager::ResetInstance();
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        FrameLoop::Reset();
        TweenManager::ResetInstance();
        Debug::SetConsoleEnabled(true);
    }
    static void Tick(int n = 1, double dt = 0.1) {
        for (int i = 0; i < n; ++i) FrameLoop::Tick(dt);
    }
    static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
};

TEST_F(ObjectTweenTest, EndsExactlyOnTimeInGameTimeAndRealTime) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    Tweens::Move(a, {10, 20, 30}, 1.0f).SetEase(Ease::InOutSine);
    // SetUpdate(true) puts this tween on real time, so the time scale does not affect it.
    Tweens::Move(b, {10, 20, 30}, 1.0f).SetEase(Ease::InOutSine).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Tick(10);
    EXPECT_EQ(a->position(), Vector3()) << "game-time tweens stand still at time scale 0";
    EXPECT_EQ(b->position(), Vector3(10, 20, 30));
    // Each frame now counts as 0.2 seconds of game time: four frames reach 0.8 and the fifth
    // reaches the full second.
    Time::SetTimeScale(2.0f);
    Tick(4);
    EXPECT_NE(a->position(), Vector3(10, 20, 30));
    Tick(1);
    EXPECT_EQ(a->position(), Vector3(10, 20, 30)) << "five frames of 0.2 scaled seconds";
}

TEST_F(ObjectTweenTest, TweensDieWithTheirObject) {
    GameObject* go = GameObject::Create("Doomed");
    int killed = 0;
    Tween t = Tweens::Scale(go->transform(), 3.0f, 1.0f).OnKill([&] { ++killed; });
    Tick(2);
    Object::Destroy(go);
    // Destroy takes effect through the frame loop, so the tween is checked after further ticks.
    Tick(2);
    EXPECT_FALSE(t.IsActive());
    // The callback must run exactly once, although the object's end is noticed while frames go on.
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);

    // A sequence dies when any object it animates goes, here at once.
    GameObject* x = GameObject::Create("X");
    GameObject* y = GameObject::Create("Y");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(x->transform(), 5.0f, 1.0f))
        .Append(Tweens::LocalMoveX(y->transform(), 5.0f, 1.0f));
    Tick(3);
    // After 0.3 seconds only the first tween is running. Removing the target of the one still
    // waiting must end the whole sequence all the same.
    Object::DestroyImmediate(y);
    Tick(10);
    EXPECT_FALSE(s.IsActive());

    // SetLink ties a tween to another object's life.
    GameObject* owner = GameObject::Create("Owner");
    float value = 0.0f;
    // This tween only calls two lambdas and has no object of its own to watch, so the link is what
    // ends it. The lambdas refer to a local variable and must not be called once the test has
    // returned.
    Tween linked = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 5.0f).SetLink(owner);
    Tick();
    Object::Destroy(owner);
    Tick(2);
    EXPECT_FALSE(linked.IsActive());
}

TEST_F(ObjectTweenTest, KillByTargetFindsTweensAndTheSequencesHoldingThem) {
    Transform* t = GameObject::Create("T")->transform();
    Tween move = Tweens::LocalMove(t, {1, 1, 1}, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::ScaleX(t, 1.0f, 0.5f)).Append(Tweens::ScaleY(t, 1.0f, 0.5f));
    EXPECT_TRUE(Tweens::IsTweening(t));
    // The count is 2 and not 3: the two scale tweens belong to one sequence, which is killed and
    // counted as a whole.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(ObjectTweenTest, RotationModesTurnTheShortWayOrThroughTheWholeDifference) {
    Transform* fast = GameObject::Create("Fast")->transform();
    Transform* beyond = GameObject::Create("Beyond")->transform();
    fast->SetLocalEulerAngles({0, 0, 350});
    beyond->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(fast, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalRotate(beyond, {0, 0, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // Half a second is half the way. The short turn covers 10 degrees and stands at 355; the other
    // covers 350 degrees backwards and stands at 175.
    Tick(5);
    EXPECT_NEAR(fast->localEulerAngles().z, 355.0f, 1e-2f) << "350 -> 360 the short way";
    EXPECT_NEAR(beyond->localEulerAngles().z, 175.0f, 1e-2f) << "350 -> 0 back through 350 degrees";

    // A beyond-360 spin of one full turn per loop keeps going the same way.
    Transform* spinner = GameObject::Create("Spinner")->transform();
    Tweens::LocalRotate(spinner, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    // Three frames turn 0.3 * 360 = 108 degrees. Ten more add exactly one full turn, so the angle
    // must be the same again.
    Tick(3);
    EXPECT_NEAR(spinner->localEulerAngles().z, 108.0f, 1e-2f);
    Tick(10);
    EXPECT_NEAR(spinner->localEulerAngles().z, 108.0f, 1e-2f);
}

TEST_F(ObjectTweenTest, PunchesSwingAndSettleExactlyAtTheStart) {
    Transform* t = GameObject::Create("Punch")->transform();
    t->SetLocalScale({2, 2, 2});
    Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.0f, 4, 1.0f);
    Tick(1);
    EXPECT_GT(t->localScale().x, 2.0f);
    bool below = false;
    // These eight frames cover 0.2 to 0.9 seconds. Any of them may be the one below the start, so
    // the exact phase of the swing is left open.
    for (int i = 0; i < 8; ++i) {
        Tick(1);
        below |= t->localScale().x < 2.0f;
    }
    EXPECT_TRUE(below) << "an elastic punch swings past the start";
    Tick(1);
    // Exact equality rules out a small remainder that would add up over repeated punches.
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));

    Transform* shaken = GameObject::Create("Shake")->transform();
    shaken->SetLocalPosition({1, 1, 1});
    Tweens::ShakePosition(shaken, 1.0f, {5, 5, 0});
    Tick(5);
    // The offset during a shake is not predicted; it only has to differ from the start until the
    // final frame restores it.
    EXPECT_NE(shaken->localPosition(), Vector3(1, 1, 1));
    Tick(5);
    EXPECT_EQ(shaken->localPosition(), Vector3(1, 1, 1));
}

TEST_F(ObjectTweenTest, UiTweensFadeGroupsAndMoveAnchors) {
    GameObject* go = GameObject::Create("Panel");
    auto* rt = go->AddComponent<UI::RectTransform>();
    auto* group = go->AddComponent<UI::CanvasGroup>();
    Tweens::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::AnchorPos(rt, {100, -33}, 1.0f, true).SetEase(Ease::Linear);
    Tick(3);
    // The fade is 0.3 of 0.5 seconds along, or 60 percent, which leaves an alpha of 0.4. The
    // anchor is at 30 percent, (30, -9.9), and snapping turns that into (30, -10).
    EXPECT_NEAR(group->alpha(), 0.4f, 1e-5f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(30, -10)) << "snapped to whole units";
    Tick(7);
    // The fade ended five frames earlier than the move and has to hold its final value.
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100, -33));
}

// The stage shows how far the body got: 1 before the wait, 2 after it. It is a reference held by
// the coroutine, so the caller's variable must outlive the task.
Task<> AwaitTween(Tween t, int& stage, CancellationToken token) {
    stage = 1;
    co_await t.AsyncWaitForCompletion(token);
    stage = 2;
}

TEST_F(ObjectTweenTest, AwaitingEndsWhenTheTweenCompletesOrIsKilled) {
    Transform* t = GameObject::Create("T")->transform();
    int stage = 0;
    Task<> task = AwaitTween(Tweens::LocalMoveX(t, 1.0f, 0.5f), stage, {});
    // The body runs up to its first wait inside the call, before any frame has passed.
    EXPECT_EQ(stage, 1);
    Tick(4);
    EXPECT_EQ(stage, 1);
    Tick(1);
    EXPECT_EQ(stage, 2) << "resumed in the frame the tween completed";
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    int killedStage = 0;
    Tween doomed = Tweens::LocalMoveX(t, 5.0f, 10.0f);
    Task<> second = AwaitTween(doomed, killedStage, {});
    doomed.Kill();
    // Killing the tween resumes the waiting task within the Kill call, without a tick, and counts
    // as a normal end of the wait.
    EXPECT_EQ(killedStage, 2);

    CancellationTokenSource cts;
    int cancelledStage = 0;
    Task<> third = AwaitTween(Tweens::LocalMoveX(t, 5.0f, 10.0f), cancelledStage, cts.Token());
    cts.Cancel();
    // Cancelling ends the wait differently: the code after it does not run, and the task finishes
    // as cancelled.
    EXPECT_EQ(cancelledStage, 1);
    EXPECT_TRUE(third.IsCanceled());
}

class RoutineHost : public Clonable<RoutineHost, Behaviour> {
public:
    int stage = 0;
    Routine Run(Tween t) {
        stage = 1;
        // Waiting here goes through the coroutine scheduler of the component, not through a task.
        co_await t.WaitForCompletion();
        stage = 2;
    }
};

TEST_F(ObjectTweenTest, RoutinesCanWaitForATween) {
    GameObject* go = GameObject::Create("Host");
    auto* host = go->AddComponent<RoutineHost>();
    Tick();
    host->StartCoroutine(host->Run(Tweens::LocalMoveX(go->transform(), 1.0f, 0.3f)));
    EXPECT_EQ(host->stage, 1);
    Tick(3);
    // After three frames, the length of the tween, the routine is still waiting; the fourth frame
    // lets it go on. A task, by contrast, resumes in the frame in which the tween completes.
    EXPECT_EQ(host->stage, 1);
    Tick(1);
    EXPECT_EQ(host->stage, 2);
}

}  // namespace
