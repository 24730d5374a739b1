/*
 * Runs a FollowBody through whole engine frames and compares the camera's resulting position with
 * positions worked out by hand. Tests call Build, move or turn the target, advance frames with
 * Tick or Run, then read the rig camera's state, its transform or the rendered pose. Tests that
 * call Build in a loop destroy the camera and target at the end of each pass, so that no earlier
 * camera competes with the next.
 */
#include "RigFixture.h"

namespace RigTest {
namespace {

class Follow : public RigFixture {
protected:
    // Runs no frame itself. The first Tick after it is the camera's first update, which puts the
    // camera at its offset undamped, so damping tests spend one Tick before moving the target.
    void Build(FollowBindingMode mode, Vector3 offset, float damping, Vector3 cameraAt = {}) {
        target = MakeTarget("Target", {});
        cam = MakeCamera("Cam", cameraAt);
        body = cam->gameObject()->AddComponent<FollowBody>();
        body->bindingMode = mode;
        body->followOffset = offset;
        body->xDamping = body->yDamping = body->zDamping = damping;
        cam->follow = target;
    }
    Transform* target = nullptr;
    RigCamera* cam = nullptr;
    FollowBody* body = nullptr;
};

TEST_F(Follow, BindingModesReadTheOffsetInTheirFrame) {
    const Vector3 offset{0, 2, -10};
    struct Case {
        FollowBindingMode mode;
        Vector3 targetEuler;
        Vector3 expected;
    };
    // With a pitch of 30 degrees the offset (0, 2, -10) turns to y = 2 cos 30 + 10 sin 30 = 6.732
    // and z = 2 sin 30 - 10 cos 30 = -7.660. World-up mode keeps just the yaw of 90, which swings
    // -10 on z to -10 on x. Simple follow ignores the target's heading and stays on the side where
    // the camera already is, here +x.
    const Case cases[] = {
        {FollowBindingMode::WorldSpace, {30, 90, 45}, {0, 2, -10}},
        {FollowBindingMode::LockToTargetWithWorldUp, {30, 90, 45}, {-10, 2, 0}},
        {FollowBindingMode::LockToTarget, {30, 0, 0}, {0, 6.7320508f, -7.6602540f}},
        {FollowBindingMode::LockToTargetNoRoll, {30, 0, 45}, {0, 6.7320508f, -7.6602540f}},
        {FollowBindingMode::SimpleFollowWithWorldUp, {0, 0, 0}, {10, 2, 0}},
    };
    // Without a cut, a blend could still be mixing poses when shownPosition is compared after a
    // single Tick.
    brain->defaultBlend = CameraBlendDefinition(CameraBlendStyle::Cut, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Build(c.mode, offset, 0.0f, {10, 5, 0});
        target->SetEulerAngles(c.targetEuler);
        Tick();
        ExpectNear(cam->transform()->position(), c.expected, 1e-4f);
        ExpectNear(shownPosition(), c.expected, 1e-4f);
        Object::DestroyImmediate(cam->gameObject());
        Object::DestroyImmediate(target->gameObject());
    }
    // With roll the full lock differs from the no-roll lock.
    Build(FollowBindingMode::LockToTarget, offset, 0.0f);
    // Same pitch as the no-roll case above, so the roll alone accounts for the distance.
    target->SetEulerAngles({30, 0, 45});
    Tick();
    EXPECT_GT(Vector3::Distance(cam->transform()->position(), {0, 6.7320508f, -7.6602540f}), 1.0f);
}

TEST_F(Follow, DampingCoversNinetyNinePercentInItsTimeAtAnyFrameRate) {
    for (float fps : {30.0f, 60.0f, 120.0f, 240.0f}) {
        SCOPED_TRACE(fps);
        Build(FollowBindingMode::WorldSpace, {0, 0, -10}, 0.5f);
        Tick(1, 1.0 / fps);
        target->SetPosition({20, 0, 0});
        Run(0.5f, fps);
        // Damping 0.5 over 0.5 s leaves 1 % of the 20 m jump, about 0.2 m.
        float left = 20.0f - cam->state().position.x;
        // 1 % of the gap, give or take the half frame a jump counts as movement.
        EXPECT_GT(left, 0.18f);
        EXPECT_LT(left, 0.25f);
        EXPECT_NEAR(cam->state().position.z, -10.0f, 1e-4f);
        // Two more damping times shrink the gap by a further factor of 10,000.
        Run(1.0f, fps);
        EXPECT_NEAR(cam->state().position.x, 20.0f, 1e-3f);
        Object::DestroyImmediate(cam->gameObject());
        Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(Follow, ChaseLagIsTheSameAtEveryFrameRate) {
    const float speed = 30.0f;
    const float damping = 0.4f;
    // Damping to 1 % in 0.4 s means k = ln(100) / 0.4, about 11.5 per second, so the steady lag is
    // 30 / 11.5 = 2.6 m.
    const float expectedLag = speed * damping / 4.6051702f;  // v / k
    for (float fps : {24.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        Build(FollowBindingMode::LockToTargetWithWorldUp, {0, 3, -12}, damping);
        Tick(1, 1.0 / fps);
        // Three seconds are 7.5 damping times, enough for the starting transient to vanish before
        // the lag is measured.
        int frames = static_cast<int>(3.0f * fps);
        for (int i = 1; i <= frames; ++i) {
            target->SetPosition({0, 0, speed * static_cast<float>(i) / fps});
            Tick(1, 1.0 / fps);
        }
        float lag = (target->position().z - 12.0f) - cam->state().position.z;
        EXPECT_NEAR(lag, expectedLag, expectedLag * 0.02f);
        EXPECT_NEAR(cam->state().position.y, 3.0f, 1e-3f);
        Object::DestroyImmediate(cam->gameObject());
        Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(Follow, AngularDampingTurnsTheFrameGradually) {
    for (AngularDampingMode mode : {AngularDampingMode::Euler, AngularDampingMode::Quaternion}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Zero position damping leaves the turning of the frame as the sole cause of delay.
        Build(FollowBindingMode::LockToTarget, {0, 0, -10}, 0.0f);
        body->angularDampingMode = mode;
        body->yawDamping = 0.5f;
        body->angularDamping = 0.5f;
        Tick();
        ExpectNear(cam->state().position, {0, 0, -10}, 1e-4f);
        target->SetEulerAngles({0, 90, 0});
        Tick();
        float swung = Vector3::Angle(Vector3::back(), cam->state().position);
        EXPECT_GT(swung, 1.0f);
        EXPECT_LT(swung, 20.0f);
        // With the Tick above this makes 25 frames of 0.02 s, one damping time: 99 % of 90 degrees
        // is 89.1.
        Tick(24);  // 0.5 s after the turn
        swung = Vector3::Angle(Vector3::back(), cam->state().position);
        EXPECT_NEAR(swung, 89.1f, 0.3f);
        Tick(50);
        ExpectNear(cam->state().position, {-10, 0, 0}, 1e-2f);
        Object::DestroyImmediate(cam->gameObject());
        Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(Follow, CameraWithoutTargetOrBodyKeepsItsTransform) {
    Build(FollowBindingMode::WorldSpace, {0, 0, -10}, 0.0f, {3, 4, 5});
    // Cleared before the first Tick, since one frame with a follow target would already overwrite
    // the transform.
    cam->follow = nullptr;
    Tick();
    ExpectNear(shownPosition(), {3, 4, 5}, 1e-5f);
    cam->follow = target;
    body->SetEnabled(false);
    Tick();
    ExpectNear(shownPosition(), {3, 4, 5}, 1e-5f);
    // No frame runs between enabling the body and destroying the target, so the camera has had no
    // chance to move.
    body->SetEnabled(true);
    Object::DestroyImmediate(target->gameObject());  // the follow target goes away
    Tick();
    EXPECT_EQ(cam->follow.get(), nullptr);
    ExpectNear(shownPosition(), {3, 4, 5}, 1e-5f);
}

}  // namespace
}  // namespace RigTest
