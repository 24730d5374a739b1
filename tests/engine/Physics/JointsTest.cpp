// Fixed, hinge and character joints: holding, limits, motor, breaking with the callback.

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class JointsTest : public PhysicsFixture {
protected:
    template <class J>
    J* Hang(Rigidbody* rb, Vector3 anchor, Rigidbody* to = nullptr) {
        ActivationBatch batch;
        J* joint = rb->gameObject()->AddComponent<J>();
        joint->SetAnchor(anchor);
        joint->SetConnectedBody(to);
        return joint;
    }
    /// A light upper arm hanging from the world at its shoulder and a 30 kg forearm on its elbow.
    struct Arm {
        Rigidbody* upper;
        Rigidbody* lower;
        CharacterJoint* shoulder;
        CharacterJoint* elbow;
    };
    Arm HangArm() {
        Rigidbody* upper = DynamicBox("Upper", {0, 10, 0}, {0.2f, 1, 0.2f}, 1.0f);
        Rigidbody* lower = DynamicBox("Lower", {0, 9, 0}, {0.4f, 1, 0.4f}, 30.0f);
        return {upper, lower, Hang<CharacterJoint>(upper, {0, 0.5f, 0}),
                Hang<CharacterJoint>(lower, {0, 0.5f, 0}, upper)};
    }
};

TEST_F(JointsTest, FixedJointHoldsUntilItsBreakForceThenBreaksOnceAndIsRemoved) {
    Rigidbody* rb = DynamicBox("Weight", {0, 10, 0});
    Recorder* r = Record(rb->gameObject(), "Weight");
    FixedJoint* joint = Hang<FixedJoint>(rb, {0, 0.5f, 0});
    joint->SetBreakForce(15.0f);
    Step(50);
    EXPECT_NEAR(rb->position().y, 10.0f, 0.01f);
    EXPECT_NEAR(joint->currentForce().y, 10.0f, 0.5f);  // holds up 1 kg against 10 m/s^2
    EXPECT_TRUE(r->jointBreaks.empty());

    for (int i = 0; i < 5; ++i) {
        rb->AddForce({0, -10, 0});
        Step();
    }
    ASSERT_EQ(r->jointBreaks.size(), 1u);
    EXPECT_GT(r->jointBreaks[0], 15.0f);
    EXPECT_LT(r->jointBreaks[0], 25.0f);
    EXPECT_EQ(rb->GetComponent<FixedJoint>(), nullptr);  // destroyed with the frame
    EXPECT_LT(rb->velocity().y, -0.5f);                  // falling free
}

TEST_F(JointsTest, BreakTorqueIsMeasuredAboutTheAnchor) {
    // A 2 m rod held at its left end: gravity makes m g L / 2 about the anchor.
    Rigidbody* rod = DynamicBox("Rod", {0, 10, 0}, {2, 0.2f, 0.2f}, 1.0f);
    Recorder* r = Record(rod->gameObject(), "Rod");
    FixedJoint* joint = Hang<FixedJoint>(rod, {-1, 0, 0});
    joint->SetBreakTorque(15.0f);
    Step(20);
    EXPECT_TRUE(r->jointBreaks.empty());
    EXPECT_NEAR(joint->currentTorque().magnitude(), 10.0f, 1.0f);
    rod->SetMass(2.0f);
    Step(3);
    EXPECT_EQ(r->jointBreaks.size(), 1u);
}

TEST_F(JointsTest, JointBetweenTwoBodiesCarriesTheLowerOne) {
    Rigidbody* top = DynamicBox("Top", {0, 10, 0});
    top->SetIsKinematic(true);
    Rigidbody* low = DynamicBox("Low", {0, 8.5f, 0});
    Hang<FixedJoint>(low, {0, 0.75f, 0}, top);
    Step(20);
    EXPECT_NEAR(low->position().y, 8.5f, 0.02f);
    for (int i = 1; i <= 25; ++i) {
        top->MovePosition({0.2f * static_cast<float>(i), 10, 0});
        Step();
    }
    Step(10);
    EXPECT_NEAR(low->position().x, 5.0f, 0.05f);
    EXPECT_NEAR(low->position().y, 8.5f, 0.05f);
    Object::DestroyImmediate(top->gameObject());  // the joint then holds to the world
    Step(10);
    EXPECT_NEAR(low->position().y, 8.5f, 0.05f);
}

TEST_F(JointsTest, HingeAngleFollowsTheAxisAndStaysWithinItsLimits) {
    Physics::SetGravity({0, -10, 0});
    // A pendulum hanging from (0, 10, 0), turning about world z.
    Rigidbody* bob = DynamicBox("Bob", {0, 9, 0}, {0.2f, 2, 0.2f});
    HingeJoint* hinge = Hang<HingeJoint>(bob, {0, 1, 0});
    hinge->SetAxis({0, 0, 1});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    bob->SetAngularDrag(0.0f);
    Step();
    // Swing positively about the axis (the hinge keeps a quarter of this spin about the centre).
    bob->SetAngularVelocity({0, 0, 12});
    bob->SetMaxAngularVelocity(20.0f);
    float maxAngle = 0.0f, minAngle = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Step();
        maxAngle = std::max(maxAngle, hinge->angle());
        minAngle = std::min(minAngle, hinge->angle());
    }
    EXPECT_GT(maxAngle, 25.0f);
    EXPECT_LT(maxAngle, 34.0f);
    EXPECT_LT(minAngle, -10.0f);
    EXPECT_GT(minAngle, -34.0f);
    // The anchor stays put.
    Vector3 anchorWorld = bob->transform()->TransformPoint({0, 1, 0});
    EXPECT_NEAR((anchorWorld - Vector3{0, 10, 0}).magnitude(), 0.0f, 0.02f);
}

TEST_F(JointsTest, HingeMotorDrivesTheAngleAtItsTargetSpeed) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* wheel = DynamicBox("Wheel", {0, 0, 0});
    HingeJoint* hinge = Hang<HingeJoint>(wheel, Vector3::zero());
    hinge->SetAxis({1, 0, 0});
    hinge->SetUseMotor(true);
    hinge->SetMotor({90.0f, 100.0f});
    Step(50);
    EXPECT_NEAR(hinge->velocity(), 90.0f, 2.0f);
    EXPECT_NEAR(wheel->angularVelocity().x, 90.0f * Mathf::Deg2Rad, 0.05f);
    EXPECT_NEAR(wheel->angularVelocity().y, 0.0f, 1e-3f);
}

TEST_F(JointsTest, CharacterJointLimitsTwistAndSwing) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* limb = DynamicBox("Limb", {0, 0, 0}, {2, 0.2f, 0.2f});
    limb->SetAngularDrag(0.0f);
    limb->SetMaxAngularVelocity(100.0f);
    CharacterJoint* joint = Hang<CharacterJoint>(limb, {-1, 0, 0});
    joint->SetAxis({1, 0, 0});
    joint->SetLowTwistLimit({-20});
    joint->SetHighTwistLimit({70});
    joint->SetSwing1Limit({30});
    joint->SetSwing2Limit({30});
    Step();
    auto twist = [&] {
        // Turn of the limb's up axis about its length.
        Vector3 up = limb->rotation() * Vector3::up();
        return Vector3::SignedAngle(Vector3::up(), up, Vector3::right());
    };
    float most = 0.0f;
    limb->SetAngularVelocity({4, 0, 0});
    for (int i = 0; i < 40; ++i) {
        Step();
        most = std::max(most, twist());
    }
    EXPECT_GT(most, 60.0f);
    EXPECT_LT(most, 76.0f);
    float least = 0.0f;
    limb->SetAngularVelocity({-4, 0, 0});
    for (int i = 0; i < 60; ++i) {
        Step();
        least = std::min(least, twist());
    }
    EXPECT_LT(least, -15.0f);
    EXPECT_GT(least, -26.0f);
    // Swinging sideways stops near 30 degrees.
    limb->SetAngularVelocity({0, 3, 0});
    float swing = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Step();
        swing = std::max(swing, Vector3::Angle(Vector3::right(), limb->rotation() * Vector3::right()));
    }
    EXPECT_GT(swing, 25.0f);
    EXPECT_LT(swing, 36.0f);
}

TEST_F(JointsTest, JointedBodiesIgnoreEachOtherUnlessCollisionIsEnabled) {
    Physics::SetGravity(Vector3::zero());
    for (bool enable : {false, true}) {
        log.clear();
        Rigidbody* a = DynamicBox("A", {0, 0, 0});
        Rigidbody* b = DynamicBox("B", {0.9f, 0, 0});
        Record(a->gameObject(), "A");
        Hang<FixedJoint>(b, Vector3::zero(), a)->SetEnableCollision(enable);
        Step(3);
        EXPECT_EQ(Only("A:CollisionEnter").size(), enable ? 1u : 0u) << enable;
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(JointsTest, ConnectedMassScaleMakesTheConnectedBodyLookHeavierToTheJoint) {
    Physics::SetGravity(Vector3::zero());
    // A kick to one of two equal jointed bodies: shared equally, unless the joint sees the
    // connected body as ten times heavier (then both move at 1/11 of the kick).
    for (float scale : {1.0f, 10.0f}) {
        Rigidbody* a = DynamicBox("A", {0, 0, 0});
        Rigidbody* b = DynamicBox("B", {1.5f, 0, 0});
        FixedJoint* joint = Hang<FixedJoint>(a, {0.75f, 0, 0}, b);
        joint->SetConnectedMassScale(scale);
        Step();
        a->AddForce({1, 0, 0}, ForceMode::VelocityChange);
        Step();
        float expected = 1.0f / (1.0f + scale);
        EXPECT_NEAR(a->velocity().x, expected, 0.02f) << scale;
        EXPECT_NEAR(b->velocity().x, expected, 0.02f) << scale;
        joint->SetMassScale(scale);  // both scaled alike: an even split again
        a->AddForce({1, 0, 0}, ForceMode::VelocityChange);
        Step();
        EXPECT_NEAR(a->velocity().x, expected + 0.5f, 0.02f) << scale;
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(JointsTest, JointWithoutABodyWaitsForOne) {
    GameObject* go = GameObject::Create("Loose");
    go->transform()->SetPosition({0, 5, 0});
    go->AddComponent<FixedJoint>();
    Step(2);
    auto* rb = go->AddComponent<Rigidbody>();
    Step(20);
    EXPECT_NEAR(rb->position().y, 5.0f, 0.01f);  // created once the body came
}

// A heavy limb hangs from a light one that hangs from the world, and is yanked down hard each
// step: without projection the chain stretches; with it no joint opens wider than its distance.
TEST_F(JointsTest, ProjectionKeepsAHeavyLimbWithinItsDistanceOfTheJoint) {
    const struct {
        bool projection;
        float distance;
    } cases[] = {{false, 0.5f}, {true, 0.5f}, {true, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "projection " << c.projection << ", distance " << c.distance);
        TearDown();
        SetUp();
        auto [upper, lower, shoulder, elbow] = HangArm();
        for (CharacterJoint* joint : {shoulder, elbow}) {
            joint->SetEnableProjection(c.projection);
            joint->SetProjectionDistance(c.distance);
        }
        Step();
        float widest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            lower->AddForce({0, -15000, 0});
            Step();
            const Vector3 elbowOnLower = lower->transform()->TransformPoint(elbow->anchor());
            const Vector3 elbowOnUpper = upper->transform()->TransformPoint(elbow->connectedAnchor());
            const Vector3 shoulderOnUpper = upper->transform()->TransformPoint(shoulder->anchor());
            widest = std::max({widest, Vector3::Distance(elbowOnLower, elbowOnUpper),
                               Vector3::Distance(shoulderOnUpper, shoulder->connectedAnchor())});
        }
        if (c.projection)
            EXPECT_LE(widest, c.distance + 1e-3f);
        else
            EXPECT_GT(widest, 0.5f) << "the yank stretches a chain without projection";
    }
}

// A heavy forearm yanked sideways bends its elbow far past the limit the solver can hold; with a
// projection angle the elbow is turned back to that angle past its limit after every step, about
// its anchor, so the arm stays in one piece.
TEST_F(JointsTest, ProjectionAngleTurnsAYankedLimbBackToWithinItsLimits) {
    const struct {
        float angle;
        float most;  // the widest bend of the elbow allowed, degrees (0: it must go past 25)
    } cases[] = {
        // Both swings at their 10-degree limits bend the elbow 14.1 degrees; then the projection angle.
        {180.0f, 0.0f},
        {5.0f, 14.2f + 5.0f},
        {0.0f, 14.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "projection angle " << c.angle);
        TearDown();
        SetUp();
        auto [upper, lower, shoulder, elbow] = HangArm();
        elbow->SetAxis({0, 1, 0});
        elbow->SetLowTwistLimit({-10});
        elbow->SetHighTwistLimit({10});
        elbow->SetSwing1Limit({10});
        elbow->SetSwing2Limit({10});
        for (CharacterJoint* joint : {shoulder, elbow}) {
            joint->SetEnableProjection(true);
            joint->SetProjectionDistance(0.05f);
            joint->SetProjectionAngle(c.angle);
        }
        Step();
        float widest = 0.0f, stretch = 0.0f;
        for (int i = 0; i < 30; ++i) {
            lower->AddForceAtPosition({20000, 0, 0}, lower->transform()->TransformPoint({0, -0.5f, 0}));
            Step();
            widest = std::max(
                widest, Vector3::Angle(upper->rotation() * Vector3::up(), lower->rotation() * Vector3::up()));
            stretch = std::max(
                stretch, Vector3::Distance(lower->transform()->TransformPoint(elbow->anchor()),
                                           upper->transform()->TransformPoint(elbow->connectedAnchor())));
        }
        if (c.most > 0.0f)
            EXPECT_LE(widest, c.most);
        else
            EXPECT_GT(widest, 25.0f) << "the yank bends an unprojected elbow well past its limit";
        EXPECT_LE(stretch, 0.05f + 1e-3f) << "turned about the anchor, the arm stays together";
    }
}

// Bad values keep the last good one; the angle stays within a half turn.
TEST_F(JointsTest, ProjectionSettingsRejectWhatIsNoDistanceOrAngle) {
    Rigidbody* limb = DynamicBox("Limb", {0, 10, 0});
    CharacterJoint* joint = Hang<CharacterJoint>(limb, {0, 0.5f, 0});
    EXPECT_FALSE(joint->enableProjection());
    EXPECT_FLOAT_EQ(joint->projectionDistance(), 0.1f);
    EXPECT_FLOAT_EQ(joint->projectionAngle(), 180.0f);
    joint->SetProjectionDistance(0.5f);
    joint->SetProjectionDistance(std::nanf(""));
    EXPECT_FLOAT_EQ(joint->projectionDistance(), 0.5f);
    joint->SetProjectionDistance(-1.0f);
    EXPECT_FLOAT_EQ(joint->projectionDistance(), 0.0f);
    joint->SetProjectionAngle(400.0f);
    EXPECT_FLOAT_EQ(joint->projectionAngle(), 180.0f);
    joint->SetProjectionAngle(-5.0f);
    EXPECT_FLOAT_EQ(joint->projectionAngle(), 0.0f);
}

}  // namespace
