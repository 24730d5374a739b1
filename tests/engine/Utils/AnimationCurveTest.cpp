/*
 * Checks the value a keyframe curve gives at a time, and the rules for editing its keys. Times
 * outside the keys are first brought into range by the wrap mode of that side; the segment around
 * the resulting time is then evaluated from its two keys' values, tangents and optional weights.
 * Expected values are worked out by hand, mostly in tables, and are compared exactly where a
 * result must be a key's own value. The editing tests follow one curve through a chain of changes,
 * so the order of their steps matters.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/Core/Debug.h"
#include "engine/Math/AnimationCurve.h"

using namespace Engine;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(AnimationCurve, EmptyIsZeroAndOneKeyIsItsValueEverywhere) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(5.0f), 0.0f);

    // A single key spans no time, so looping has no length to repeat over; the answer must be the
    // key's value on both sides, whatever its tangents.
    AnimationCurve single{Keyframe(2.0f, 7.0f, 3.0f, 3.0f)};
    single.preWrapMode = single.postWrapMode = WrapMode::Loop;
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
}

// Line from (1, 0) to (3, 1): inside the range the value is (t - 1) / 2.
TEST(AnimationCurve, WrapModesTable) {
    struct Case {
        WrapMode mode;
        float time;
        float expected;
    };
    // The range is 2 long. Loop at 0.5 is 0.5 before the start, so it reads 2.5 and gives 0.75.
    // PingPong at 3.5 is 0.5 past the end and runs back to 2.5, also 0.75, while at 5 it has come
    // back to the start and gives 0. Clamp, ClampForever and Default all hold the end values.
    const Case cases[] = {
        {WrapMode::ClampForever, -5.0f, 0.0f}, {WrapMode::ClampForever, 9.0f, 1.0f},
        {WrapMode::Clamp, 0.0f, 0.0f},         {WrapMode::Clamp, 3.5f, 1.0f},
        {WrapMode::Default, 0.0f, 0.0f},       {WrapMode::Default, 4.0f, 1.0f},
        {WrapMode::Loop, 4.0f, 0.5f},          {WrapMode::Loop, 3.5f, 0.25f},
        {WrapMode::Loop, 8.0f, 0.5f},          {WrapMode::Loop, 0.5f, 0.75f},
        {WrapMode::Loop, -2.0f, 0.5f},         {WrapMode::PingPong, 3.5f, 0.75f},
        {WrapMode::PingPong, 4.0f, 0.5f},      {WrapMode::PingPong, 5.0f, 0.0f},
        {WrapMode::PingPong, 6.0f, 0.5f},      {WrapMode::PingPong, 0.5f, 0.25f},
        {WrapMode::PingPong, -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 1.0f);
        curve.preWrapMode = curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
    // Inside the range the wrap modes play no part; the end keys are exact.
    AnimationCurve looped = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 1.0f);
    // The end time 3 must give the last key's 1 and not be wrapped round to the first key's 0.
    looped.preWrapMode = looped.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(looped.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(looped.Evaluate(3.0f), 1.0f);
    EXPECT_NEAR(looped.Evaluate(2.0f), 0.5f, 1e-6f);
}

TEST(AnimationCurve, PreAndPostWrapAreIndependent) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    curve.preWrapMode = WrapMode::Loop;
    curve.postWrapMode = WrapMode::ClampForever;
    // Before the start the curve loops, so -0.25 reads 0.75; past the end it holds the last value.
    EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(1.25f), 1.0f);
}

TEST(AnimationCurve, HermiteSegmentsScaleTangentsByTheSegmentLength) {
    struct Case {
        AnimationCurve curve;
        float time;
        float expected;
    };
    // Tangents are slopes per unit of time, so their pull grows with the segment's length. With
    // values 0 and slopes 1 and -1 the midpoint is 0.125 * length + 0.125 * length: 0.25 for
    // length 1 and 0.5 for length 2. The smoothstep value at 0.25 is 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625.
    const Case cases[] = {
        {AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.15625f},  // smoothstep
        {AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, 0.5f},
        {AnimationCurve::EaseInOut(10.0f, 2.0f, 14.0f, -2.0f), 12.0f, 0.0f},
        {AnimationCurve{Keyframe(0, 0, 0, 1), Keyframe(1, 0, -1, 0)}, 0.5f, 0.25f},
        {AnimationCurve{Keyframe(0, 0, 0, 1), Keyframe(2, 0, -1, 0)}, 1.0f, 0.5f},
        {AnimationCurve::Linear(0.0f, 1.0f, 4.0f, 3.0f), 1.0f, 1.5f},
        {AnimationCurve::Constant(0.0f, 2.0f, 4.0f), 1.3f, 4.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.time;
}

TEST(AnimationCurve, InfiniteTangentsMakeSteps) {
    // An infinite tangent facing the segment from either key holds the left value right up to the
    // second key's time, where the value jumps. Putting infinity into the cubic would give no
    // usable number.
    AnimationCurve outStep{Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0)};
    EXPECT_EQ(outStep.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);

    AnimationCurve inStep{Keyframe(0, 1, 0, 0), Keyframe(1, 5, -kInf, 0)};
    EXPECT_EQ(inStep.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, KeysSharingATimeJumpToTheLaterOne) {
    AnimationCurve curve{Keyframe(0, 0), Keyframe(1, 1), Keyframe(1, 10), Keyframe(2, 10)};
    // At the shared time the later key wins; just before it, the segment still runs towards the
    // earlier one.
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(1.5f), 10.0f);
}

TEST(AnimationCurve, WeightedKeys) {
    Keyframe a(0, 0, 0, 2), b(1, 1, 2, 0);
    AnimationCurve plain{a, b};
    // Each curve copies the keys when it is built, so the edits to a and b further down do not
    // touch the curves made before them. The weights are left at their defaults for the next
    // curve.
    a.weightedMode = b.weightedMode = WeightedMode::Both;
    // Weights of one third are the unweighted shape.
    AnimationCurve thirds{a, b};
    // Zero weights pull nowhere: the segment becomes a straight line whatever the tangents.
    a.outWeight = b.inWeight = 0.0f;
    // With zero weights each control point sits on its key, so time and value follow the same
    // cubic and the value equals t between (0, 0) and (1, 1).
    AnimationCurve zero{a, b};
    // Full weights stress the solver (flat spot in the time parameter).
    a.outWeight = b.inWeight = 1.0f;
    // Full weights make time run as 3u(1 - u)^2 + u^3, whose slope 3(1 - 2u)^2 is zero at u = 0.5.
    // A solver that divides by that slope would fail at t = 0.5, which the loop hits exactly.
    AnimationCurve full{a, b};
    // The step 0.125 has an exact float value, so t reaches 1 without drift and the end key is
    // tested too.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        EXPECT_NEAR(thirds.Evaluate(t), plain.Evaluate(t), 1e-4f) << t;
        EXPECT_NEAR(zero.Evaluate(t), t, 1e-4f) << t;
        EXPECT_TRUE(std::isfinite(full.Evaluate(t))) << t;
    }
    // Only the marked side is weighted: an out weight on the second key changes nothing here.
    Keyframe c(0, 0, 0, 2), d(1, 1, 2, 0, 0.0f, 0.0f);
    // The segment uses the first key's out side and the second key's in side. The second key is
    // marked for its out side alone, so its zero in weight must be ignored.
    d.weightedMode = WeightedMode::Out;
    EXPECT_NEAR((AnimationCurve{c, d}.Evaluate(0.3f)), plain.Evaluate(0.3f), 1e-6f);
}

TEST(AnimationCurve, BadTimesDoNotBreakEvaluation) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 3.0f);
    curve.preWrapMode = curve.postWrapMode = WrapMode::Loop;
    // Not a number falls back to the first key's value; infinite times need only give a finite
    // result.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 2.0f);
    EXPECT_TRUE(std::isfinite(curve.Evaluate(kInf)));
    EXPECT_TRUE(std::isfinite(curve.Evaluate(-kInf)));
    // Floats near ten million are a whole unit apart, so the added 0.5 is rounded away. The time
    // then loops to a key, which is 0.5 off the midpoint value 2.5 and within the 0.6 allowed.
    EXPECT_NEAR(curve.Evaluate(1e7f + 0.5f), curve.Evaluate(0.5f), 0.6f);  // coarse, but inside the range
}

TEST(AnimationCurve, ConstructionSortsKeysAndHelpersHandleEqualTimes) {
    AnimationCurve curve{Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)};
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[2].time, 2.0f);

    // Two keys at one time cannot both stand, so these helpers build a single key. For EaseInOut
    // it holds the first value, 2.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).length(), 1);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 2, 1, 5).Evaluate(3), 2.0f);
    EXPECT_EQ(AnimationCurve::Constant(1, 1, 4).length(), 1);
    EXPECT_EQ(AnimationCurve().preWrapMode, WrapMode::ClampForever);
}

TEST(AnimationCurve, AddMoveAndRemoveKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
    // The new key's tangents are smoothed: mean of slopes 5 and -3.
    int i = curve.AddKey(1.0f, 5.0f);
    EXPECT_EQ(i, 1);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 1.0f);
    // A time that is already taken is refused, with -1 in place of an index.
    EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(3.0f, 0.0f, 4.0f, 4.0f)), 3);
    EXPECT_EQ(curve[3].inTangent, 4.0f);

    // Moving before the first key re-sorts.
    EXPECT_EQ(curve.MoveKey(3, Keyframe(-1.0f, 7.0f)), 0);
    EXPECT_EQ(curve[0].value, 7.0f);
    // Moving onto another key's time keeps the old time.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.0f, 8.0f)), 0);
    EXPECT_EQ(curve[0].time, -1.0f);
    EXPECT_EQ(curve[0].value, 8.0f);
    // Moving onto its own time is a plain edit.
    EXPECT_EQ(curve.MoveKey(2, Keyframe(1.0f, 6.0f)), 2);
    EXPECT_EQ(curve[2].value, 6.0f);

    // Takes out the key at -1, which leaves times 0, 1 and 2 and makes 3 the first index out of
    // range.
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);

    Debug::SetConsoleEnabled(false);
    // Created just before the bad calls, so it counts their messages alone. Each of the three
    // calls must log once and leave the curve as it was.
    LogCapture log;
    curve.RemoveKey(3);
    EXPECT_EQ(curve.MoveKey(-1, Keyframe()), -1);
    curve.SmoothTangents(9, 0.0f);
    Debug::SetConsoleEnabled(true);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(log.entries().size(), 3u);
}

TEST(AnimationCurve, SmoothTangentsWeightsAndEnds) {
    // Slopes: 2 before key 1, -1 after it.
    AnimationCurve curve{Keyframe(0, 0), Keyframe(1, 2), Keyframe(3, 0)};
    struct Case {
        int index;
        float weight;
        float expected;
    };
    // The weight leans the tangent towards one side: 0 takes the mean of 2 and -1, which is 0.5, 1
    // takes the slope before the key and -1 the slope after it. End keys have one neighbour and
    // use that slope.
    const Case cases[] = {
        {1, 0.0f, 0.5f}, {1, 1.0f, 2.0f}, {1, -1.0f, -1.0f}, {0, 0.0f, 2.0f}, {2, 0.0f, -1.0f}};
    for (const Case& c : cases) {
        // The slopes come from times and values, not from tangents, so earlier passes over the
        // same curve do not affect later ones.
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_FLOAT_EQ(curve[c.index].inTangent, c.expected) << c.index << " " << c.weight;
        EXPECT_FLOAT_EQ(curve[c.index].outTangent, c.expected);
    }
    AnimationCurve lone{Keyframe(0, 1, 5, 5)};
    // A key without neighbours has no slope to take, so its tangents of 5 are replaced by 0.
    lone.SmoothTangents(0, 0.0f);
    EXPECT_EQ(lone[0].outTangent, 0.0f);
}
