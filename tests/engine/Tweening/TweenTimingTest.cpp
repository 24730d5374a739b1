/*
 * Checks single tweens against hand-fed frame times: when they start, what they write, how they
 * loop and how they end. The tests create tweens through Tweens, advance them with
 * TweenManager::Update, and read the result from a float and from the returned handle. Most share
 * the fixture's value member, which each new fixture starts at zero. The manager is a singleton,
 * so it is reset around each test and also between cases inside the tests that loop over several.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Tweening/Tweens.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

class TweenTiming : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::ResetInstance(); }
    void TearDown() override { TweenManager::ResetInstance(); }

    /// n frames of dt seconds, game time and real time alike.
    static void Step(float dt, int n = 1) {
        for (int i = 0; i < n; ++i) TweenManager::Instance().Update(dt, dt);
    }

    // The tween reads and writes the fixture's value, so two live tweens made here would write the
    // same float. The easing is left at its default; tests that check midway values set Linear
    // themselves.
    Tween FloatTween(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    float value = 0.0f;
};

TEST_F(TweenTiming, ReachesTheExactEndValueOnTheFrameWhereTimeRunsOut) {
    // Frame deltas that are not exact in binary must still finish on the tenth frame.
    for (float dt : {0.1f, std::nextafter(0.1f, 0.0f), std::nextafter(0.1f, 1.0f)}) {
        // Every pass needs an empty manager and its own start value, since the previous pass ended
        // at 0.7.
        TweenManager::ResetInstance();
        value = 0.3f;
        int completions = 0;
        Tween t = FloatTween(0.7f, 1.0f).SetEase(Ease::InOutSine).OnComplete([&] { ++completions; });
        Step(dt, 9);
        EXPECT_LT(value, 0.7f) << dt;
        EXPECT_TRUE(t.IsActive());
        Step(dt);
        EXPECT_EQ(value, 0.7f) << dt;
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive()) << "auto-kill after completion";
        // Extra frames after the end show that a finished tween is not completed a second time.
        Step(dt, 3);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTiming, GameTimeTweensFreezeAtTimeScaleZeroAndRealTimeOnesGoOn) {
    float game = 0.0f;
    float real = 0.0f;
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // The first argument is game time and the second real time: four frames give one real second
    // and no game time.
    for (int i = 0; i < 4; ++i) TweenManager::Instance().Update(0.0f, 0.25f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 10.0f);
    // Half a second of game time takes the frozen tween from 0 to 5; the real-time one has already
    // ended.
    TweenManager::Instance().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(game, 5.0f);
}

TEST_F(TweenTiming, StartValueIsReadWhenTheDelayEnds) {
    Tween t = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    value = 4.0f;  // changed during the delay: the tween starts from here
    // The delay is used up exactly here with nothing left over, so the tween starts at 4 and has
    // not moved yet.
    Step(0.25f);
    EXPECT_EQ(value, 4.0f);
    Step(0.5f);
    // Halfway from the reread start: 4 + (10 - 4) * 0.5 = 7. Elapsed counts from the end of the
    // delay, hence 0.5 and not 1.
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    Step(0.5f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTiming, DelayLeftoverCarriesIntoTheFirstLoop) {
    FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.3f);
    Step(0.5f);
    // Of the 0.5 s step, 0.3 goes to the delay and the remaining 0.2 moves the value to 2.
    EXPECT_FLOAT_EQ(value, 2.0f);
}

// One row of the loop table: the state expected at seconds after the start of a one-second tween
// from 0 to 10. A loops value of -1 means endless, so such rows never expect completion.
struct LoopCase {
    LoopType type;
    int loops;
    float at;
    float expected;
    bool complete;
};

TEST_F(TweenTiming, LoopsRestartYoyoAndIncrement) {
    // Yoyo runs odd loops backwards: at 1.25 the value is 10 - 2.5 = 7.5, while at 10.25 it is in
    // loop 10, going forward, at 2.5. Incremental adds the whole distance per loop: 10 + 5 = 15 at
    // 1.5. An even number of yoyo loops ends back at 0, an odd one at 10.
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 3, 1.25f, 2.5f, false},    {LoopType::Restart, 3, 3.0f, 10.0f, true},
        {LoopType::Yoyo, 2, 1.25f, 7.5f, false},       {LoopType::Yoyo, 2, 2.0f, 0.0f, true},
        {LoopType::Yoyo, 3, 3.0f, 10.0f, true},        {LoopType::Incremental, 2, 1.5f, 15.0f, false},
        {LoopType::Incremental, 2, 2.0f, 20.0f, true}, {LoopType::Yoyo, -1, 10.25f, 2.5f, false},
        {LoopType::Restart, -1, 100.75f, 7.5f, false},
    };
    for (const LoopCase& c : cases) {
        // Endless tweens from earlier rows would go on writing value if the manager were not reset
        // here.
        TweenManager::ResetInstance();
        value = 0.0f;
        int steps = 0;
        Tween t = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
            ++steps;
        });
        // The small margin keeps the loop from taking one frame past c.at.
        for (float elapsed = 0.0f; elapsed < c.at - 1e-4f; elapsed += 0.25f) Step(0.25f);
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " type " << static_cast<int>(c.type));
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(!t.IsActive(), c.complete);
        // The step callback fires once per finished loop, the last included, so the count is the
        // whole part of the time: 1.25 gives 1, 3 gives 3.
        EXPECT_EQ(steps, static_cast<int>(c.at));
    }
}

TEST_F(TweenTiming, KillStopsWritingAndFiresOnKillButNotOnComplete) {
    bool completed = false;
    int killed = 0;
    Tween t = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; }).OnKill([&] {
        ++killed;
    });
    Step(0.5f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(killed, 1);
    // Killing through a handle whose tween is already gone does nothing, so OnKill does not fire
    // again.
    t.Kill();
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTiming, CompleteJumpsToTheEndAndKillCanComplete) {
    int completions = 0;
    Tween a = FloatTween(10.0f, 5.0f).OnComplete([&] { ++completions; });
    // No frame has run yet; Complete writes the end value and fires the callback at once.
    a.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());

    float other = 0.0f;
    Tween b = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 3.0f, 5.0f);
    // Passing true finishes the tween before killing it, so the end value is written.
    b.Kill(true);
    EXPECT_EQ(other, 3.0f);

    Tween endless = FloatTween(1.0f, 1.0f).SetLoops(-1);
    endless.Complete();
    EXPECT_TRUE(endless.IsActive()) << "endless tweens have no end to jump to";
}

TEST_F(TweenTiming, PauseGotoAndRestart) {
    // Auto-kill must be off, or the tween would be gone after completing and Restart would have
    // nothing to rewind.
    Tween t = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Step(0.25f);
    t.Pause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // Goto writes the value at once but leaves the tween paused, so Play is needed before time
    // moves it again.
    t.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.25f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()) << "auto-kill off keeps it";
    // Restart writes the original start, 0, not the 10 the value holds now, and resumes playing
    // without a Play call.
    t.Restart();
    EXPECT_EQ(value, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTiming, LinkedTweenDiesWithItsObject) {
    bool alive = true;
    int killed = 0;
    Tween t = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetLink([&] { return alive; }).OnKill([&] {
        ++killed;
    });
    Step(0.5f);
    alive = false;
    // The dead link is noticed before the write, so the value stays at 5 instead of reaching 7.5,
    // and OnKill still fires.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTiming, KillByTargetAndById) {
    int a = 0;
    int b = 0;
    // The addresses of a and b serve as identity keys; the tweens do not animate these integers.
    Tween ta = FloatTween(1.0f, 1.0f).SetTarget(&a);
    Tween tb = FloatTween(1.0f, 1.0f).SetTarget(&b).SetId("b");
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill(&a), 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_EQ(Tweens::KillById("b"), 1);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTiming, TweensMadeInsideCallbacksStartOnTheNextUpdate) {
    float second = 0.0f;
    // This tween is created while the manager is inside Update, so the running pass must not
    // advance it.
    FloatTween(1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(0.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(second, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTiming, ManagerTimeScaleSpeedsEveryTween) {
    // The manager's own scale also applies to real-time tweens: 0.25 s counts as 0.5 s and gives
    // 5.
    TweenManager::Instance().timeScale = 2.0f;
    FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTiming, SnappingAndRelative) {
    value = 1.0f;
    // Relative makes the end 1 + 10 = 11, and the overshooting second step must stop exactly
    // there.
    FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetRelative().SetSnapping();
    Step(0.33f);
    EXPECT_EQ(value, 4.0f);  // 1 + 3.3 rounded
    Step(1.0f);
    EXPECT_EQ(value, 11.0f);
}

TEST_F(TweenTiming, FromPlaysBackToTheCurrentValue) {
    value = 2.0f;
    // From swaps the ends: the tween runs from 10 to the current 2, so a quarter of the way is 10
    // - 8 * 0.25 = 8.
    FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).From();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    Step(0.75f);
    EXPECT_EQ(value, 2.0f);
}

}  // namespace
