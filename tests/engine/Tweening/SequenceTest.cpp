/*
 * Drives sequences by hand-stepped time and checks where each child tween and callback lands on
 * the shared timeline. The fixture resets the TweenManager singleton around each test, so no tween
 * leaks from one test to the next. A test builds a Sequence from linear tweens over local floats,
 * advances it through Step, then compares the floats with values worked out from the timeline.
 * Building must be finished before the first Step, because a started sequence ignores further
 * children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Tweening/Tweens.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

class SequenceTiming : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::ResetInstance(); }
    void TearDown() override { TweenManager::ResetInstance(); }
    // The one delta is passed as both arguments of Update, so a tween advances equally whichever
    // clock it follows.
    static void Step(float dt, int n = 1) {
        for (int i = 0; i < n; ++i) TweenManager::Instance().Update(dt, dt);
    }
    // The getter and setter hold v by reference, so the float must outlive every Update that runs
    // the tween. Linear easing keeps expected values plain fractions of elapsed time.
    static Tween Linear(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTiming, AppendJoinAndInsertPlaceTweensOnOneTimeline) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    std::vector<std::string> calls;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1.0f, 1.0f))                           // [0, 1]
        .Append(Linear(b, 1.0f, 1.0f))                        // [1, 2]
        .Join(Linear(c, 1.0f, 0.5f))                          // [1, 1.5]
        .Insert(0.5f, Linear(d, 1.0f, 1.0f).SetDelay(0.25f))  // [0.75, 1.75]
        .InsertCallback(1.25f, [&] { calls.push_back("insert"); })
        .AppendCallback([&] { calls.push_back("end"); });
    // The length is the latest end among the children: b ends at 2, while the delayed d ends at
    // 0.5 + 0.25 + 1 = 1.75 and adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(d, 0.0f);
    Step(0.5f);  // t = 1
    EXPECT_EQ(a, 1.0f);
    // d began moving at 0.75, so at t = 1 it has run 0.25 of its one second.
    EXPECT_FLOAT_EQ(d, 0.25f);
    EXPECT_EQ(b, 0.0f);
    Step(0.25f);  // t = 1.25
    EXPECT_FLOAT_EQ(b, 0.25f);
    // c shares b's start at 1 but lasts half as long, so 0.25 s is already half its way.
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"insert"});
    Step(0.5f);  // t = 1.75
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 1.0f);
    Step(0.25f);  // t = 2
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"insert", "end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTiming, ChainedTweensStartFromWhereThePreviousOneLeftTheValue) {
    // A punch: 2 -> 1.5 -> 1 over two halves; the second leg starts from 1.5, not from 2.
    float scale = 2.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(scale, 1.5f, 0.5f)).Append(Linear(scale, 1.0f, 0.5f));
    Step(0.25f);
    EXPECT_FLOAT_EQ(scale, 1.75f);
    // t = 0.75 is halfway through the second leg: 1.5 - 0.5 * 0.5 = 1.25. Had that leg started
    // from 2, the result would be 1.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(scale, 1.25f);
    Step(0.25f);
    EXPECT_EQ(scale, 1.0f);
}

TEST_F(SequenceTiming, OneLargeStepRendersEveryChildInOrder) {
    float v = 0.0f;
    std::vector<float> seen;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(v, 5.0f, 1.0f)).AppendCallback([&] { seen.push_back(v); }).Append(Linear(v, 2.0f, 1.0f));
    // One update covers the whole two seconds. The callback sees 5 only if the first tween is
    // written to its end before it runs, and the second tween writes after it.
    Step(10.0f);
    EXPECT_EQ(seen, std::vector<float>{5.0f});
    EXPECT_EQ(v, 2.0f);
}

TEST_F(SequenceTiming, EndlessRestartLoopsAreContinuousLikeAWave) {
    float scale = 0.9f;  // the wave starts at s - variation
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(scale, 1.1f, 0.5f)).Append(Linear(scale, 0.9f, 0.5f)).SetLoops(-1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    Step(0.75f);  // t = 1: loop boundary
    EXPECT_FLOAT_EQ(scale, 0.9f);
    Step(0.25f, 4 * 10);  // ten more loops
    EXPECT_FLOAT_EQ(scale, 0.9f);
    // An eighth of a second is a quarter of the rising half: 0.9 + 0.2 * 0.25 = 0.95.
    Step(0.125f);
    EXPECT_FLOAT_EQ(scale, 0.95f);
    EXPECT_TRUE(s.IsActive());
    s.Kill();
    Step(0.25f);
    EXPECT_FLOAT_EQ(scale, 0.95f) << "a killed wave stays where it was";
}

TEST_F(SequenceTiming, YoyoSequencePlaysItsChildrenBackwards) {
    float a = 0.0f, b = 0.0f;
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1.0f, 1.0f)).Append(Linear(b, 1.0f, 1.0f)).InsertCallback(0.5f, [&] { ++calls; });
    s.SetLoops(2, LoopType::Yoyo);
    Step(2.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    Step(0.5f);  // 1.5 on the way back
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(a, 1.0f);
    // The way back crosses 1, where b returns to 0 and a starts to fall, and stops right on the
    // callback's position.
    Step(1.0f);  // 0.5 on the way back
    EXPECT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(calls, 2) << "the callback fires going forward and going back";
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTiming, PrependAndIntervalsShiftTheTimeline) {
    float a = 0.0f, b = 0.0f;
    Sequence s = Tweens::NewSequence();
    // Each prepend pushes what is already there: a moves from [0, 1] to [0.5, 1.5], then to [1, 2]
    // as b takes [0, 0.5]. The last interval extends the end to 3.
    s.Append(Linear(a, 1.0f, 1.0f)).PrependInterval(0.5f).Prepend(Linear(b, 1.0f, 0.5f)).AppendInterval(1.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    Step(0.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(a, 0.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(1.0f);
    EXPECT_TRUE(s.IsActive()) << "the trailing interval still runs";
    Step(0.5f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTiming, KillingATargetKillsTheSequenceThatAnimatesIt) {
    float v = 0.0f;
    int target = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(v, 1.0f, 1.0f).SetTarget(&target));
    Step(0.5f);
    // The target is set on the child only, yet the kill ends the whole sequence and counts as one.
    EXPECT_EQ(Tweens::Kill(&target), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTiming, NestedTweensDieWithTheirSequenceAndRefuseOwnControl) {
    float v = 0.0f;
    bool alive = true;
    Tween inner = Linear(v, 1.0f, 1.0f).SetLink([&] { return alive; });
    Sequence s = Tweens::NewSequence();
    s.Append(inner);
    inner.Kill();  // refused: the sequence drives it
    Step(0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    alive = false;
    // The link is checked before anything is written, so v keeps 0.25 instead of moving to 0.5.
    Step(0.25f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(SequenceTiming, ASequenceCannotChangeOnceStarted) {
    float a = 0.0f, b = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1.0f, 1.0f));
    Step(0.1f);
    s.Append(Linear(b, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceTiming, EmptyOrCallbackOnlySequencesCompleteAtOnce) {
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { ++calls; });
    // With no length to play, even a tiny step fires the callback and finishes the sequence.
    Step(0.01f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
