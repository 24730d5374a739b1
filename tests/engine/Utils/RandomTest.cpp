/*
 * Checks seeded random streams for reproducibility, bounds and rough distribution. Each test
 * builds its own stream from a fixed seed, so the statistical checks give the same result on each
 * run. The shared stream is compared with an own stream, then rewound from a saved copy. Range
 * tests draw many values and check both that none leaves the bounds and that the ends are reached.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/Core/Random.h"

using namespace Engine;

// The published PCG32 reference output for state 42, sequence 54: proves the stream is the exact
// algorithm (hence identical on every platform), not something close to it.
TEST(RandomStream, MatchesThePcg32ReferenceSequence) {
    RandomStream r(42);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
}

TEST(RandomStream, SameSeedSameSequenceAcrossEveryDraw) {
    // Takes the stream by reference, so each draw advances it. Every round adds 15 floats, 750 in
    // all; a draw that used up a different amount of the stream would shift the values after it.
    auto draw = [](RandomStream& r) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(r.value());
            out.push_back(r.Range(-3.0f, 8.0f));
            out.push_back(static_cast<float>(r.Range(0, 1000)));
            Vector2 c = r.insideUnitCircle();
            Vector3 s = r.onUnitSphere();
            Quaternion q = r.rotation();
            Color col = r.ColorHSV();
            out.insert(out.end(), {c.x, c.y, s.x, s.y, s.z, q.x, q.y, q.z, q.w, col.r, col.g, col.b});
        }
        return out;
    };
    RandomStream a(1234), b(1234), c(1235);
    auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));

    // By now a has moved on by a full run, so matching the first run again shows that reseeding
    // leaves nothing behind.
    a.InitState(1234);
    EXPECT_EQ(first, draw(a));
}

TEST(Random, SharedStreamIsSeededLikeAnOwnStreamAndRestorable) {
    Random::InitState(99);
    RandomStream own(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::value(), own.value());

    // A copy: the two draws below advance the shared stream but not this one.
    RandomStream saved = Random::state();
    float a = Random::Range(0.0f, 1.0f), b = Random::Range(0.0f, 1.0f);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), a);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), b);
}

TEST(RandomStream, IntRangeCoversEveryValueButTheExclusiveMax) {
    RandomStream r(7);
    struct Case {
        int min, max;
        std::set<int> values;
    };
    const Case cases[] = {
        {0, 4, {0, 1, 2, 3}}, {-2, 1, {-2, -1, 0}},
        {5, 5, {5}},          {5, 2, {3, 4, 5}},  // reversed bounds: (max, min]
        {0, 1, {0}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most four possible values, 2000 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 2000; ++i) seen.insert(r.Range(c.min, c.max));
        EXPECT_EQ(seen, c.values) << c.min << ".." << c.max;
    }
    // The full int range does not overflow.
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, which does not fit in a signed 32-bit int.
        int v = r.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(RandomStream, FloatRangesStayInsideTheirBoundsAndReachThem) {
    RandomStream r(3);
    // Each starts at the opposite end, so the draws have to pull them apart.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = r.value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float f = r.Range(0.1f, 0.3f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.3f);
        float g = r.Range(5.0f, -5.0f);
        ASSERT_GE(g, -5.0f);
        ASSERT_LE(g, 5.0f);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomStream, GeometricDrawsHaveTheirShape) {
    RandomStream r(11);
    float maxCircle = 0.0f;
    Vector3 sphereSum;
    for (int i = 0; i < 5000; ++i) {
        Vector2 c = r.insideUnitCircle();
        ASSERT_LE(c.magnitude(), 1.0f + 1e-6f);
        maxCircle = std::max(maxCircle, c.magnitude());
        ASSERT_LE(r.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        Vector3 s = r.onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
        sphereSum = sphereSum + s;
        Quaternion q = r.rotation();
        ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
    // About 2% of a uniform disc lies beyond radius 0.99, so around 100 of the 5000 points should
    // land there.
    EXPECT_GT(maxCircle, 0.99f);
    // Uniform on the sphere: the mean direction is close to zero.
    EXPECT_LT((sphereSum / 5000.0f).magnitude(), 0.05f);
}

TEST(RandomStream, ColorHsvDrawsEachChannelInItsRange) {
    RandomStream r(5);
    for (int i = 0; i < 500; ++i) {
        Color c = r.ColorHSV(0.2f, 0.4f, 0.5f, 1.0f, 0.25f, 0.75f, 0.1f, 0.2f);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        // The slack absorbs rounding in the HSV to RGB round trip. Alpha is not converted, so its
        // bounds are exact.
        ASSERT_GE(h, 0.2f - 1e-4f);
        ASSERT_LE(h, 0.4f + 1e-4f);
        ASSERT_GE(s, 0.5f - 1e-4f);
        ASSERT_GE(v, 0.25f - 1e-4f);
        ASSERT_LE(v, 0.75f + 1e-4f);
        ASSERT_GE(c.a, 0.1f);
        ASSERT_LE(c.a, 0.2f);
    }
    EXPECT_EQ(r.ColorHSV().a, 1.0f);
}
