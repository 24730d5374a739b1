/*
 * Checks the math types against values worked out by hand: scalar helpers, vectors, quaternions,
 * matrices, colours, rectangles and bounds. The expected values fix the conventions other code
 * depends on: +z is forward in a left-handed frame, angles are in degrees, and degenerate input
 * gives a defined result instead of NaN. Results that pass through trigonometry are compared with
 * a tolerance, and rotations are compared as rotations because different angles can describe the
 * same one.
 */
#include <gtest/gtest.h>

#include "engine/Math/Bounds.h"
#include "engine/Math/Color.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Rect.h"

using namespace Engine;

namespace {

// Compares each axis on its own with an absolute tolerance. Exact comparison would fail after a
// rotation, since the sine and cosine of 90 degrees are not exact in float.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Mathf, RoundsHalfToEvenAndSignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(Mathf, AnglesWrapTheShortWay) {
    // The plain difference is -340, which wraps to +20. The sign gives the direction of the
    // shorter turn.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    // The value climbs from 0 to 2 and falls back, so 3 is one unit into the way down and gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    // The range is empty, so the usual division would be by zero; the result is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    // v is the velocity that SmoothDamp updates through its reference. It must be kept between
    // calls, or each step would start from rest.
    float v = 0.0f, x = 0.0f;
    for (int i = 0; i < 500; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 0.02f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(Mathf, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
    for (float x = 0.0f; x < 20.0f; x += 0.37f) {
        float a = Mathf::PerlinNoise(x, x * 0.5f);
        // Moves only x by 0.001, so the tolerance below bounds how steep the noise may be.
        float b = Mathf::PerlinNoise(x + 0.001f, x * 0.5f);
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 1.0f);
        EXPECT_NEAR(a, b, 0.01f);
    }
}

TEST(Vector3, LeftHandedCrossProducts) {
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    ExpectNear(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // Positive because the turn from forward to right goes around +up, matching the cross product
    // above.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
}

TEST(Vector3, ProjectionsAndClamping) {
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), {1, 0, 3});
    // The length is 5, so the vector is scaled by 1/5.
    ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 1.0f), {0.6f, 0.8f, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0});
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
}

TEST(Quaternion, PositivePitchTurnsForwardTowardsDown) {
    // The frame of the flight code: +x rotation is nose down for a plane heading +z.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 5, 0}, {0, 270, 45}, {80, 190, 300}, {0, 0, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Compares the rotations and not the angles, because the angles may come back as another
        // triple for the same rotation.
        EXPECT_TRUE(q == back) << e.x << "," << e.y << "," << e.z;
        Vector3 angles = q.eulerAngles();
        EXPECT_GE(angles.x, 0.0f);
        EXPECT_LT(angles.y, 360.0f);
    }
    // Gimbal lock keeps the rotation, not the split.
    Quaternion locked = Quaternion::Euler(90, 30, 20);
    // At a pitch of 90 degrees yaw and roll turn about the same line, so 30 and 20 cannot be
    // recovered separately.
    EXPECT_TRUE(locked == Quaternion::Euler(locked.eulerAngles()));
}

TEST(Quaternion, LookRotationAndFromTo) {
    Quaternion q = Quaternion::LookRotation(Vector3::right());
    ExpectNear(q * Vector3::forward(), Vector3::right());
    ExpectNear(q * Vector3::up(), Vector3::up());
    // Opposite vectors have a zero cross product and so no unique axis; the test asks only that up
    // ends at down.
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    ExpectNear(half.eulerAngles(), {0, 45, 0}, 1e-3f);
}

TEST(Matrix4x4, TrsAndInverse) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale comes first, then rotation, then translation: (0,0,1) becomes (0,0,2), then (2,0,0),
    // then (3,2,3).
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
    Matrix4x4 view = Matrix4x4::LookAt({0, 0, -10}, {0, 0, 0}, Vector3::up());
    // The view looks along +z: a point 10 units in front of the eye gets z = 10, not -10.
    ExpectNear(view.MultiplyPoint3x4({0, 0, 0}), {0, 0, 10});
}

TEST(ColorRectBounds, Basics) {
    Color c;
    EXPECT_TRUE(Color::TryParseHtml("#FF8000", c));
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(Color::TryParseHtml("#XYZ", c));
    float h, s, v;
    Color::RGBToHSV(Color(0.2f, 0.4f, 0.8f), h, s, v);
    Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.b, 0.8f, 1e-5f);
    EXPECT_NEAR(back.r, 0.2f, 1e-5f);

    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    // The lower edges belong to the rectangle and the upper ones do not, so x = 10 is outside.
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));

    // The second argument is the full size: 2 gives a range of -1 to 1 on each axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    ExpectNear(b.max(), {3, 1, 1});
    EXPECT_TRUE(b.Contains({2.5f, 0, 0}));
    // Each axis is clamped separately: x from 10 to 3, y from 10 to 1.
    ExpectNear(b.ClosestPoint({10, 10, 0}), {3, 1, 0});
}
