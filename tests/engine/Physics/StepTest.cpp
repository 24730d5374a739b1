// The physics step inside the frame loop: after the behaviours' FixedUpdate, reports in their
// order (joint breaks, triggers, collisions), interpolation before Update.

#include "PhysicsFixture.h"
#include "engine/Physics/FixedJoint.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class StepTest : public PhysicsFixture {};

// Pushes its body at 3 m/s along z in the first FixedUpdate and counts the calls, which shows
// whether the push acts in the same frame's step.
class Pusher : public Behaviour {
public:
    // Has to be set before the first step, because the first FixedUpdate uses it.
    Rigidbody* body = nullptr;
    int fixedUpdates = 0;
    void FixedUpdate() override {
        if (fixedUpdates++ == 0) body->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    }
};

TEST_F(StepTest, ForcesAddedInFixedUpdateActInThatFramesStep) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = DynamicSphere("Ball", Vector3::zero());
    Pusher* pusher = rb->gameObject()->AddComponent<Pusher>();
    pusher->body = rb;
    Step();
    EXPECT_EQ(pusher->fixedUpdates, 1);
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-5f);
    // 3 * 0.02 = 0.06 m. A push that waited for the next step would leave the ball at 0.
    EXPECT_NEAR(rb->transform()->position().z, 0.06f, 1e-5f);
}

TEST_F(StepTest, ReportsOfOneStepComeJointBreaksFirstThenTriggersThenCollisions) {
    Ground();
    // The zone surrounds the ball while the ball touches the ground, so trigger, collision and
    // joint break all fall into one step.
    Record(StaticBox("Zone", {0, 0.5f, 0}, {3, 3, 3}), "Zone")
        ->gameObject()
        ->GetComponent<Collider>()
        ->SetIsTrigger(true);
    Rigidbody* ball = DynamicSphere("Ball", {0, 0.5f, 0});
    Record(ball->gameObject(), "Ball");
    {
        ActivationBatch batch;
        auto* joint = ball->gameObject()->AddComponent<FixedJoint>();
        // So low a limit that the ball's load breaks the joint in the first step.
        joint->SetBreakForce(0.001f);
    }
    Step();
    // The filter drops the entries that the zone logs for itself.
    EXPECT_EQ(Only("Ball:"),
              (Log{"Ball:JointBreak", "Ball:TriggerEnter:Zone", "Ball:CollisionEnter:Ground"}));
}

TEST_F(StepTest, InterpolationShowsTheFrameTimeBetweenTheLastTwoSteps) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = DynamicSphere("Ball", Vector3::zero());
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetVelocity({10, 0, 0});
    FrameLoop::Tick(0.03);  // one step to x = 0.2, with 0.01 s of the next one gone by
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-5f);
    // The 0.01 s left over is half a step, so the ball shows halfway between 0 and 0.2.
    EXPECT_NEAR(rb->transform()->position().x, 0.1f, 1e-4f);
    FrameLoop::Tick(0.01);  // the second step (to 0.4) is due: exactly at its start
    EXPECT_NEAR(rb->position().x, 0.4f, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().x, 0.2f, 1e-4f);
}

TEST_F(StepTest, NestedSimulateIsRefused) {
    Debug::SetConsoleEnabled(false);
    LogCapture capture;
    // Ball and ground touch from the start, so the callback that calls Simulate runs within the
    // first step's reports.
    Ground();
    Rigidbody* ball = DynamicSphere("Ball", {0, 0.5f, 0});
    Record(ball->gameObject(), "Ball")->onCollisionEnter = [](const Collision&) { Physics::Simulate(0.02f); };
    Step();
    EXPECT_TRUE(capture.Contains(LogType::Error, "inside a physics step"));
}

}  // namespace
