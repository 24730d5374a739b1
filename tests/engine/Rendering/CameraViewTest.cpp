/*
 * Checks the camera's mathematics on plain values, with no scene or screen. World points are
 * projected to screen and viewport and brought back as rays and points, once in perspective and
 * once in orthographic, and fixed cases pin down where pixels start and how depth is measured. The
 * rest tests which boxes the view frustum keeps and how a box grows when it is moved, turned and
 * scaled.
 */
#include <gtest/gtest.h>

#include "engine/Rendering/CameraView.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Off the origin, turned about all three axes and with a portrait aspect, so that a mixed-up axis,
// sign or side cannot cancel out.
CameraView Perspective() {
    CameraView c;
    c.position = {3.0f, 10.0f, -20.0f};
    c.rotation = Quaternion::Euler(20.0f, 35.0f, 5.0f);
    c.fieldOfView = 50.0f;
    c.pixelRect = {0.0f, 0.0f, 1080.0f, 1920.0f};
    return c;
}

// The pixel rect does not start at 0, so forgetting its offset in either direction shows up.
CameraView Orthographic() {
    CameraView c = Perspective();
    c.orthographic = true;
    c.orthographicSize = 12.0f;
    c.pixelRect = {100.0f, 50.0f, 400.0f, 800.0f};
    return c;
}

// Removes the part of the offset that runs along the ray and measures what is left. This holds
// only for a direction of length 1, which the test checks before it calls this.
float DistanceToRay(const Ray& r, Vector3 p) {
    Vector3 d = p - r.origin;
    return (d - r.direction * Vector3::Dot(d, r.direction)).magnitude();
}

class CameraRoundTrip : public ::testing::TestWithParam<bool> {
protected:
    CameraView Camera() const { return GetParam() ? Orthographic() : Perspective(); }
};

TEST_P(CameraRoundTrip, ScreenPointRayPassesThroughTheWorldPoint) {
    CameraView c = Camera();
    // Offsets are in camera space, with z pointing forward, so each point lies in front of the
    // camera.
    for (Vector3 offset : {Vector3{0, 0, 30}, Vector3{-4, 3, 12}, Vector3{6, -5, 80}, Vector3{1, 1, 2}}) {
        Vector3 world = c.position + c.rotation * offset;
        Vector3 screen = c.WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "z is the distance in front of the camera";
        Ray ray = c.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // The tolerance grows with depth, since a small error in pixels spreads to a larger
        // distance further away.
        EXPECT_LT(DistanceToRay(ray, world), 1e-3f * offset.z + 1e-3f);
        EXPECT_GT(Vector3::Dot(world - ray.origin, ray.direction), 0.0f) << "the point lies ahead";
        ExpectNear(c.ScreenToWorldPoint(screen), world, 1e-3f * offset.z);
        Vector3 viewport = c.WorldToViewportPoint(world);
        ExpectNear(c.ViewportToWorldPoint(viewport), world, 1e-3f * offset.z);
        ExpectNear(c.ViewportToScreenPoint(viewport), screen, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(CameraView, CameraRoundTrip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraView, ScreenPointsArePixelsFromTheBottomLeftOfThePixelRect) {
    CameraView c;
    c.position = Vector3::zero();
    c.rotation = Quaternion::identity();
    c.fieldOfView = 90.0f;
    c.pixelRect = {100.0f, 200.0f, 400.0f, 400.0f};
    // Straight ahead lands in the middle of the rect: 100 + 400 / 2 = 300 and 200 + 400 / 2 = 400.
    ExpectNear(c.WorldToScreenPoint({0, 0, 10}), {300, 400, 10});
    // 45 degrees up and right at fov 90 and aspect 1: the top-right corner.
    ExpectNear(c.WorldToScreenPoint({10, 10, 10}), {500, 600, 10});
    ExpectNear(c.WorldToScreenPoint({-10, -10, 10}), {100, 200, 10});
    ExpectNear(c.WorldToViewportPoint({10, 0, 10}), {1.0f, 0.5f, 10.0f});
    Ray centre = c.ScreenPointToRay({300, 400});
    ExpectNear(centre.direction, Vector3::forward());
    // The ray starts on the near plane, not at the eye.
    ExpectNear(centre.origin, {0, 0, c.nearClipPlane});
}

TEST(CameraView, FrustumKeepsWhatTheCameraSeesAndCullsTheRest) {
    CameraView c;
    c.rotation = Quaternion::identity();
    c.fieldOfView = 60.0f;
    c.nearClipPlane = 0.5f;
    c.farClipPlane = 100.0f;
    c.pixelRect = {0, 0, 100, 100};
    Frustum f = c.frustum();
    struct Case {
        Bounds box;
        bool visible;
    };
    // The second value of a box is its full size. At depth 10 the right plane is at 10 * tan(30) =
    // 5.77, so the box at 6.5 with width 2 starts at 5.5 and counts as seen. The box around the
    // eye reaches z = 0.6, just past the near plane at 0.5.
    const Case cases[] = {
        {Bounds({0, 0, 10}, {1, 1, 1}), true},         {Bounds({0, 0, -10}, {1, 1, 1}), false},  // behind
        {Bounds({0, 0, 150}, {1, 1, 1}), false},        // past the far plane
        {Bounds({0, 0, 99.8f}, {1, 1, 1}), true},       // straddles the far plane
        {Bounds({40, 0, 10}, {1, 1, 1}), false},        // far to the right
        {Bounds({6.5f, 0, 10}, {2, 2, 2}), true},       // half inside the right plane
        {Bounds({0, -30, 20}, {4, 4, 4}), false},       // below
        {Bounds({0, 0, 0}, {1.2f, 1.2f, 1.2f}), true},  // around the eye, reaches past the near plane
        {Bounds({0, 0, 50}, {500, 500, 500}), true},    // contains the whole frustum
    };
    for (const Case& k : cases) {
        EXPECT_EQ(f.Intersects(k.box), k.visible)
            << k.box.center.x << "," << k.box.center.y << "," << k.box.center.z;
    }
    EXPECT_TRUE(f.Contains({0, 0, 10}));
    // In front of the eye but closer than the near plane, so outside.
    EXPECT_FALSE(f.Contains({0, 0, 0.1f}));
}

TEST(CameraView, TransformBoundsEnclosesTheMovedBox) {
    Bounds local({0, 0, 0}, {2, 4, 6});
    // The scale turns the depth of 6 into 12, and the yaw then lays it along x. Turning first
    // would give a different box.
    Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 2});
    Bounds world = TransformBounds(local, m);
    ExpectNear(world.center, {10, 0, 0});
    // Yaw 90 swaps x and z; the z scale of 2 applies before the turn.
    ExpectNear(world.size(), {12, 4, 2});
}

}  // namespace
