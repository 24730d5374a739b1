// Rigidbody motion: damping law, force modes, forces at points, constraints, the angular cap,
// kinematic moves, teleports, interpolation and sleeping, all with real Bullet bodies.

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/Physics/PhysicsWorld.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Adds nothing to the shared fixture. It gives these tests a suite name of their own and a base
// that ForceModeTest can extend with a parameter.
class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FreeFallWithDragFollowsTheDampingLaw) {
    // The expected values below assume the fixture's gravity of 10 m/s^2 downwards and its 0.02 s
    // step, so a change to either breaks this test. The start height leaves room for two seconds
    // of free fall.
    Rigidbody* rb = DynamicSphere("Ball", {0, 1000, 0});
    rb->SetDrag(0.5f);
    float v = 0.0f;
    float y = 1000.0f;
    for (int i = 0; i < 100; ++i) {
        Step();
        // Gravity over the step moves the body, then v *= 1 / (1 + drag * dt).
        v -= 10.0f * 0.02f;
        // The position takes the speed from before the damping. In the first round v is -0.2, y
        // becomes 999.996, and v then drops to -0.2 / 1.01 = -0.198. Damping first would leave y
        // too high.
        y += v * 0.02f;
        v /= 1.0f + 0.5f * 0.02f;
    }
    EXPECT_NEAR(rb->velocity().y, v, 1e-3f);
    // The tolerance is wider than for the speed: near 1000 a float moves in steps of about
    // 0.00006, and the rounding adds up over 100 steps.
    EXPECT_NEAR(rb->transform()->position().y, y, 1e-2f);
    EXPECT_NEAR(rb->position().y, rb->transform()->position().y, 1e-4f);
}

// A force mode with the speed it must give. The torque half of the test derives its own expected
// value, because there inertia takes the place of mass.
struct ForceCase {
    ForceMode mode;
    float expectedDeltaV;  // for 10 units on a 2 kg body over one 0.02 s step
};

// The physics fixture is already a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, GivesTheExpectedVelocityChangeForTwoKilograms) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0}, Vector3::one(), 2.0f);
    // Without angular damping the expected spin needs no extra factor.
    rb->SetAngularDrag(0.0f);
    rb->AddForce({10, 0, 0}, GetParam().mode);
    rb->AddTorque({0, 10, 0}, GetParam().mode);
    EXPECT_EQ(rb->velocity(), Vector3::zero());  // acts at the next step
    Step();
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedDeltaV, 1e-4f);
    // A 1 m cube of 2 kg has I = 2 * (1 + 1) / 12 = 1/3 about each axis.
    float inertia = 1.0f / 3.0f;
    // Force gives 10 / (1/3) * 0.02 = 0.6 rad/s and Impulse gives 30. The other two modes ignore
    // inertia just as they ignore mass, so they share the linear values 0.2 and 10.
    float expectedW = GetParam().mode == ForceMode::Force     ? 10.0f / inertia * 0.02f
                      : GetParam().mode == ForceMode::Impulse ? 10.0f / inertia
                                                              : GetParam().expectedDeltaV;
    // The default cap of 7 rad/s cuts the 30 of Impulse and the 10 of VelocityChange, so both must
    // read 7.
    EXPECT_NEAR(rb->angularVelocity().y, std::min(expectedW, 7.0f), 1e-3f);
    // A force still queued after the first step would add its share again here, giving 0.2 instead
    // of 0.1 for ForceMode::Force.
    Step();
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedDeltaV, 1e-4f);  // applied once
}

// Mass and time step enter or drop out by mode: 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5,
// and 10 unchanged.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, ForceAtAPointAlsoTurnsTheBody) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0}, Vector3::one(), 2.0f);
    rb->SetAngularDrag(0.0f);
    // The force comes first and the world point second. The point lies 1 m to the side of the
    // centre, outside the cube's half width of 0.5, so it need not be on the body.
    rb->AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
    Step();
    // Torque r x F = (1, 0, 0) x (0, 0, 10) = (0, -10, 0); I = 1/3.
    EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, -7.0f, 1e-3f);  // -30 rad/s, capped at 7
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-4f);
    // One metre ahead of the centre the turn adds (0, -7, 0) x (0, 0, 1) = (-7, 0, 0) to the
    // centre's (0, 0, 5). So x shows the spin alone and z the linear motion alone.
    Vector3 ahead = rb->worldCenterOfMass() + Vector3{0, 0, 1};
    EXPECT_NEAR(rb->GetPointVelocity(ahead).x, -7.0f, 1e-3f);  // w x r, r = (0, 0, 1)
    EXPECT_NEAR(rb->GetPointVelocity(ahead).z, 5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AngularVelocityIsCappedEveryStepAndTheCapCanBeRaised) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = DynamicSphere("Ball", {0, 0, 0});
    rb->SetAngularVelocity({0, 100, 0});
    Step();
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7.0f, 1e-3f);
    rb->SetMaxAngularVelocity(50.0f);
    // Raising the cap does not bring back the spin that was cut, so the body still turns at about
    // 7 rad/s. This torque drives it far past 50 to reach the new limit.
    rb->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 50.0f, 1e-2f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeWorldAxes) {
    Physics::SetGravity({0, -10, 0});
    Rigidbody* rb = DynamicBox("Box", {0, 5, 0});
    // The flags combine as a mask. They leave movement along x and z and the turn about y free, so
    // the pushes below have both frozen and free axes to act on.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ);
    rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    rb->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Step(10);
    EXPECT_NEAR(rb->position().y, 5.0f, 1e-5f);  // gravity cannot move it down
    // 3 m/s over ten steps of 0.02 s is 0.6 m. The bounds here and for the spin about y are loose,
    // to leave room for damping.
    EXPECT_GT(rb->position().x, 0.5f);
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().z, 0.0f, 1e-5f);
    EXPECT_GT(rb->angularVelocity().y, 4.0f);
    // Velocities written by game code hold to the frozen axes too.
    rb->SetVelocity({0, 20, 0});
    Step();
    EXPECT_NEAR(rb->position().y, 5.0f, 1e-5f);
    // This adds the y axis to the two rotation axes already frozen. The spin about y, above 4
    // rad/s until now, must be gone after the next step.
    rb->SetFreezeRotation(true);
    EXPECT_TRUE(rb->freezeRotation());
    Step();
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, GravitySwitchAndRunTimeGravity) {
    Rigidbody* floating = DynamicSphere("Floating", {0, 10, 0});
    floating->SetUseGravity(false);
    Rigidbody* falling = DynamicSphere("Falling", {5, 10, 0});
    // Gravity changes after both bodies exist, so the new value has to reach bodies already in the
    // world: -40 * 0.02 = -0.8 m/s in one step.
    Physics::SetGravity({0, -40, 0});
    Step();
    EXPECT_NEAR(floating->velocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(falling->velocity().y, -0.8f, 1e-4f);
    floating->SetUseGravity(true);
    Step();
    // One step's worth of gravity: the body does not catch up on the step it missed while the
    // switch was off.
    EXPECT_NEAR(floating->velocity().y, -0.8f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesOnlyWhereToldAndPushesDynamicOnes) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* pusher = DynamicBox("Pusher", {0, 0, 0});
    pusher->SetIsKinematic(true);
    // The ball has a radius of 0.5, so its near side is at x = 0.7. The pusher's centre ends at
    // 1.0, so the two must meet.
    Rigidbody* ball = DynamicSphere("Ball", {1.2f, 0, 0});
    pusher->AddForce({100, 0, 0}, ForceMode::VelocityChange);  // ignored
    for (int i = 1; i <= 10; ++i) {
        // Each target is 0.1 m further, which is 5 m/s over a 0.02 s step. The ball has to pick up
        // speed from that motion, although the pusher takes no forces.
        pusher->MovePosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_NEAR(pusher->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_GT(ball->velocity().x, 1.0f);
    // A body that coasted on at its last 5 m/s would reach 1.1 in this step.
    Step();
    EXPECT_NEAR(pusher->position().x, 1.0f, 1e-5f);  // no target: stays
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody* rb = DynamicSphere("Ball", {0, 10, 0});
    Step(5);
    Vector3 v = rb->velocity();
    rb->transform()->SetPosition({50, 20, 0});
    Step();
    EXPECT_NEAR(rb->position().x, 50.0f, 1e-4f);
    // After five steps v.y is about -1, so one more step from 20 ends near 19.976. Had the
    // teleport cleared the velocity, it would be 19.996, which the tolerance tells apart.
    EXPECT_NEAR(rb->position().y, 20.0f + (v.y - 0.2f) * 0.02f, 1e-3f);
    rb->SetPosition({-5, 3, 0});
    EXPECT_NEAR(rb->position().x, -5.0f, 1e-5f);  // at once for the body
    EXPECT_NEAR(rb->transform()->position().x, 50.0f, 1e-4f);
    Step();
    EXPECT_NEAR(rb->transform()->position().x, -5.0f, 1e-5f);  // the Transform after the step
}

TEST_F(RigidbodyTest, ChildBodiesKeepTheirOwnPoseUnlessKinematic) {
    Rigidbody* parent = DynamicSphere("Parent", {0, 10, 0});
    Rigidbody* mounted = nullptr;
    Rigidbody* loose = nullptr;
    {
        // The block ends the batch before the first step, when the poses, flags and colliders of
        // both children are already set.
        ActivationBatch batch;
        GameObject* a = GameObject::Create("Mounted", parent->transform());
        a->transform()->SetLocalPosition({2, 0, 0});
        mounted = a->AddComponent<Rigidbody>();
        mounted->SetIsKinematic(true);
        a->AddComponent<SphereCollider>(0.25f);
        GameObject* b = GameObject::Create("Loose", parent->transform());
        b->transform()->SetLocalPosition({-2, 0, 0});
        loose = b->AddComponent<Rigidbody>();
        loose->SetUseGravity(false);
        b->AddComponent<SphereCollider>(0.25f);
    }
    // Twenty steps of free fall add up to 0.02 * 0.2 * (1 + 2 + ... + 20) = 0.84 m, which puts the
    // parent near 9.16.
    Step(20);
    float y = parent->position().y;
    EXPECT_LT(y, 9.5f);
    // The kinematic child rides along with its parent's Transform; the dynamic one floats.
    EXPECT_NEAR(mounted->transform()->position().y, y, 1e-4f);
    // The child's body lags its Transform by one step. The parent falls at about 4 m/s by now, so
    // that is 0.08 m and within the tolerance.
    EXPECT_NEAR(mounted->position().y, y, 0.1f);  // synced at the start of each step
    // To stay at world height 10 under a falling parent, this child's local y has to grow by the
    // 0.84 m the parent fell.
    EXPECT_NEAR(loose->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(loose->position().y, 10.0f, 1e-4f);
    // Turning the parent body (not its Transform) leaves the dynamic child be.
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    Step();
    EXPECT_NEAR(loose->transform()->position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(loose->position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(mounted->transform()->position().z, -2.0f, 1e-4f);  // (2, 0, 0) turned 90 degrees
}

TEST_F(RigidbodyTest, InterpolatedBodyShowsThePoseBetweenSteps) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = DynamicSphere("Ball", {0, 0, 0});
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetVelocity({10, 0, 0});
    // With automatic stepping off, the Simulate calls below are what moves the body.
    Physics::SetAutoSimulation(false);
    Physics::Simulate(0.02f);
    Physics::Simulate(0.02f);  // physics at x = 0.4, previous step at 0.2
    EXPECT_NEAR(rb->position().x, 0.4f, 1e-5f);
    // Halfway between the last two poses: 0.2 + (0.4 - 0.2) * 0.5 = 0.3. The Transform shows that
    // while the body stays at 0.4.
    PhysicsWorld::Get().Interpolate(0.5f);
    EXPECT_NEAR(rb->transform()->position().x, 0.3f, 1e-5f);
    Physics::Simulate(0.02f);  // the interpolated Transform is not taken for a teleport
    // If the shown 0.3 had been read back as a move, the body would be at 0.5 here.
    EXPECT_NEAR(rb->position().x, 0.6f, 1e-5f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFallsOffWithDistance) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* near = DynamicSphere("Near", {0, 0, 0});
    Rigidbody* half = DynamicSphere("Half", {0, 0, 10});
    Rigidbody* out = DynamicSphere("Out", {0, 0, 40});
    // Distances to the spheres' surfaces: 0.5, 10.5 and 30.5; radius 21.
    for (Rigidbody* rb : {near, half, out})
        rb->AddExplosionForce(10.0f, {0, 0, -1}, 21.0f, 0.0f, ForceMode::VelocityChange);
    Step();
    // Strength falls linearly with the distance to the surface: about 9.76 for the near sphere, 5
    // for the half one, and nothing at 30.5, beyond the radius.
    EXPECT_NEAR(near->velocity().z, 10.0f * (1.0f - 0.5f / 21.0f), 1e-3f);
    EXPECT_NEAR(half->velocity().z, 10.0f * (1.0f - 10.5f / 21.0f), 1e-3f);
    EXPECT_EQ(out->velocity(), Vector3::zero());
    // The upwards modifier lowers the blast for the direction only.
    Rigidbody* lifted = DynamicSphere("Lifted", {100, 0, 0});
    // A radius of 0 turns the falloff off, so the full 10 applies. The modifier drops the source
    // by 1 to (100, -1, -1), which makes the direction (0, 1, 1) / sqrt(2) and gives about 7.07 on
    // each axis.
    lifted->AddExplosionForce(10.0f, {100, 0, -1}, 0.0f, 1.0f, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(lifted->velocity().magnitude(), 10.0f, 1e-3f);
    EXPECT_NEAR(lifted->velocity().y, lifted->velocity().z, 1e-3f);  // 45 degrees up
}

TEST_F(RigidbodyTest, CentreOfMassAndInertiaComeFromTheColliders) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = nullptr;
    {
        ActivationBatch batch;
        GameObject* go = GameObject::Create("Dumbbell");
        rb = go->AddComponent<Rigidbody>();
        rb->SetMass(2.0f);
        go->AddComponent<SphereCollider>(0.5f, Vector3{-1, 0, 0});
        GameObject* child = GameObject::Create("Right", go->transform());
        // The spheres sit at x = -1 and x = 3 and are of equal size, so the 2 kg split evenly and
        // the centre of mass is at (-1 + 3) / 2 = 1.
        child->transform()->SetLocalPosition({3, 0, 0});
        child->AddComponent<SphereCollider>(0.5f);
    }
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f);
    // Two 1 kg spheres 2 m either side of the centre: I = 2 * (0.1 + 4) about y and z.
    Vector3 i = rb->inertiaTensor();
    // A 1 kg sphere of radius 0.5 has 0.4 * 0.25 = 0.1 about its own centre, and the 2 m offset
    // adds 4. About the line through both spheres there is no offset, which leaves 0.2. Taking the
    // largest and smallest values avoids relying on the order of the axes.
    EXPECT_NEAR(std::max(i.y, i.z), 2.0f * (0.4f * 0.25f + 4.0f), 1e-2f);
    EXPECT_NEAR(std::min({i.x, i.y, i.z}), 2.0f * 0.4f * 0.25f, 1e-3f);
    rb->SetCenterOfMass({0, 0, 0});
    EXPECT_EQ(rb->centerOfMass(), Vector3::zero());
    rb->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb->velocity().y, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, RestingBodySleepsAndWakesOnForce) {
    Ground();
    Rigidbody* rb = DynamicBox("Box", {0, 0.5f, 0});
    Step(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_FALSE(rb->IsSleeping());
    // 5 m/s less 0.2 for gravity lifts the box by about 0.096 m in one step, clear of the 0.55
    // bound.
    EXPECT_GT(rb->position().y, 0.55f);
    // No step follows: Sleep itself must stop a body that is still moving upwards.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->velocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, NonFiniteInputIsIgnored) {
    Rigidbody* rb = DynamicSphere("Ball", {0, 10, 0});
    rb->AddForce({NAN, 0, 0});
    rb->AddTorque({0, INFINITY, 0});
    rb->SetVelocity({NAN, NAN, NAN});
    rb->SetMass(NAN);
    // From the centre there is no direction to push in, and normalizing a zero vector carelessly
    // would give NaN.
    rb->AddExplosionForce(10.0f, rb->position() - rb->centerOfMass(), 5.0f);  // blast at the centre
    Step();
    EXPECT_TRUE(std::isfinite(rb->position().x) && std::isfinite(rb->velocity().x));
    // One step of gravity, -10 * 0.02, and nothing else: each bad call must leave the body as it
    // was, and the NaN mass must not replace the old one.
    EXPECT_NEAR(rb->velocity().y, -0.2f, 1e-4f);
}

}  // namespace
