// The plane's body on real Bullet bodies: broken joints and lost wings, the part lists, the forces
// broken-off wings still receive, the spin cap of tumbling parts, and no NaN or infinity from any
// input.

#include <algorithm>
#include <cmath>
#include <limits>

#include "FlightFixture.h"
#include "Game/Models/PlaneModels/SmartFollower.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Joint.h"

using namespace Engine;
using namespace FlightTest;
using Game::Content::Planes::PlaneParts;
using Game::Content::Planes::PlaneTemplateBuilder;
using Game::Content::Planes::PlaneTemplateSettings;
using Game::Features::PlaneFlight::PlaneVehicle;

namespace {

// Checks each component on its own, because std::isfinite rejects NaN as well as both infinities.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Looks an item up by identity: the Ref elements are compared with the raw pointer, so two
// equal-looking components still count as different.
template <class T>
bool Contains(const std::vector<Ref<T>>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The wing events are static, so the two vectors collect the losses of every plane in the scene.
// Tests compare the whole vector, which checks both who lost a wing and how often the event was
// raised.
class PlaneBodyTest : public FlightFixture {
protected:
    // The base set-up runs first, then gravity is switched off, so a body moves only by what a
    // test applies to it. A test that needs a fall has to set gravity again after this.
    void SetUp() override {
        FlightFixture::SetUp();
        Physics::SetGravity(Vector3::zero());
        lost = PlaneVehicle::onLostRealWing.Subscribe([this](PlaneVehicle* p) { lostBy.push_back(p); });
        lostLast =
            PlaneVehicle::onLostLastRealWing.Subscribe([this](PlaneVehicle* p) { lostLastBy.push_back(p); });
    }

    // Builds a plane that is ready to lose parts. breakJointsForce must be set before
    // MakeJointsBreakable, because that call puts the value on the joints. A later change of the
    // field needs another call, as the ground impact test does.
    PlaneParts BreakablePlane(const char* name = "Plane") {
        PlaneTemplateSettings settings;
        settings.name = name;
        PlaneParts plane = PlaneTemplateBuilder::Build(settings);
        plane.vehicle->breakJointsForce = 2000.0f;
        Step();
        plane.vehicle->MakeJointsBreakable();
        plane.controller->SetEnabled(true);  // it hears the wing losses while enabled
        return plane;
    }
    /// Tears a part off with an impulse far above its joint's strength.
    static void TearOff(GameObject* part) {
        // An impulse of 120 delivered within one step of 0.02 s amounts to a force of 120 / 0.02 =
        // 6000, three times the 2000 that BreakablePlane gives the joints. The step that follows
        // is what applies it and breaks the joint.
        part->GetComponent<Rigidbody>()->AddForce({0, 120, 0}, ForceMode::Impulse);
        Step();
    }

    std::vector<PlaneVehicle*> lostBy;
    std::vector<PlaneVehicle*> lostLastBy;
    // Members are destroyed in reverse order, so both subscriptions go before the vectors their
    // callbacks write to.
    Subscription lost;
    Subscription lostLast;
};

TEST_F(PlaneBodyTest, AWingWhoseJointBreaksLeavesTheJointListAndBecomesARootObject) {
    PlaneParts plane = BreakablePlane();
    GameObject* wing = plane.Part("WingRight");
    Rigidbody* wingBody = wing->GetComponent<Rigidbody>();
    // This pointer is used only before the tear. The joint is destroyed by the break, so
    // afterwards the list is checked by its size and the wing by a fresh lookup.
    Joint* joint = wing->GetComponent<Joint>();
    ASSERT_TRUE(Contains(plane.model->GetJointsList(), joint));
    // Both sizes are taken before the tear, so the test needs no fixed part count: the joint list
    // has to shrink by exactly one and the full body list not at all.
    const size_t joints = plane.model->GetJointsList().size();
    const size_t all = plane.model->GetAllRigidbodiesList().size();

    TearOff(wing);

    EXPECT_EQ(wing->transform()->parent(), nullptr);
    EXPECT_EQ(plane.model->GetJointsList().size(), joints - 1);
    EXPECT_FALSE(Contains(plane.model->GetOtherRigidbodiesList(), wingBody));
    EXPECT_TRUE(Contains(plane.model->GetAllRigidbodiesList(), wingBody));  // the snapshot keeps it
    EXPECT_EQ(plane.model->GetAllRigidbodiesList().size(), all);
    EXPECT_GT(wing->transform()->position().y, 1.0f);  // it flew off where it was pushed
    EXPECT_EQ(wing->GetComponent<Joint>(), nullptr);   // destroyed at the end of the frame
    // Comparing with a one-element vector also proves that a single break raises the event once.
    // The last-wing event stays silent here because the left wing is still attached.
    EXPECT_EQ(lostBy, std::vector<PlaneVehicle*>{plane.vehicle});
    EXPECT_TRUE(lostLastBy.empty());
    EXPECT_TRUE(plane.vehicle->HasLessThanTwoRealWings());
    // The rest of the flight: individual parts and the free rotation mode.
    EXPECT_TRUE(plane.controller->individualParts);
    EXPECT_FALSE(plane.controller->fixedRotation);

    // The second loss raises both events: onLostRealWing for the second time and
    // onLostLastRealWing for the first.
    TearOff(plane.Part("WingLeft"));
    EXPECT_EQ(lostBy.size(), 2u);
    EXPECT_EQ(lostLastBy, std::vector<PlaneVehicle*>{plane.vehicle});
}

TEST_F(PlaneBodyTest, APartThatIsNotAWingRaisesNoWingEventAndAnotherPlanesBreakChangesNothing) {
    PlaneParts a = BreakablePlane("A");
    // Both planes are built at the same spot, so the second is moved 20 units along x before
    // anything is torn off it.
    PlaneParts b = BreakablePlane("B");
    b.root->transform()->SetPosition({20, 0, 0});
    Step();
    // The fin hangs on a joint like a wing does and really breaks off, but it is no real wing, so
    // the list of losses has to stay empty.
    TearOff(b.Part("Fin"));
    EXPECT_TRUE(lostBy.empty());
    TearOff(b.Part("WingLeft"));
    EXPECT_EQ(lostBy, std::vector<PlaneVehicle*>{b.vehicle});
    // A complete plane has eight bodies: the main one and seven others, with seven joints. Both
    // sevens show that the other plane's breaks took nothing out of this plane's lists.
    EXPECT_EQ(a.model->GetJointsList().size(), 7u);
    EXPECT_EQ(a.model->GetOtherRigidbodiesList().size(), 7u);
    EXPECT_FALSE(a.controller->individualParts);
    EXPECT_FALSE(a.vehicle->HasLessThanTwoRealWings());
}

TEST_F(PlaneBodyTest, ABrokenOffWingKeepsReceivingTheWingForcesOfTheMainBodysMotion) {
    PlaneParts plane = BreakablePlane();
    // The multipliers are set by the test so that lift and drag are large enough to measure; the
    // ASSERT on the lift below guards this.
    plane.controller->liftMult = 0.1f;
    plane.controller->dragMult = 0.1f;
    GameObject* wing = plane.Part("WingRight");
    TearOff(wing);
    Rigidbody* wingBody = wing->GetComponent<Rigidbody>();
    // Every body first gets the same forward speed, then the torn wing alone is brought to rest.
    // Forces computed from the wing's own motion would now be zero, so whatever it gains in the
    // next step has to come from the main body's motion.
    SetVelocity(plane.model, {0, 0, 20});
    wingBody->SetVelocity(Vector3::zero());
    wingBody->SetAngularVelocity(Vector3::zero());
    ASSERT_TRUE(plane.controller->individualParts);
    // The snapshot is taken before the step, while the main body still has the motion from which
    // that step computes its forces. Taken afterwards, it would describe a motion already changed
    // by them.
    auto t = plane.controller->GetTelemetrySnapshot();
    ASSERT_GT(t.LiftForce.magnitude(), 10.0f);
    Step();
    // Individual parts: the broken wing takes L + D of the main body's motion by itself.
    Vector3 expected = (t.LiftForce + t.DragForce) * (0.02f / wingBody->mass());
    // Starting from rest without gravity, one step gives v = F * 0.02 / mass. A force of 50 on a
    // mass of 2, for example, gives 50 * 0.02 / 2 = 0.5. The tolerance of 0.002 leaves room for
    // rounding but not for a missing or doubled force.
    EXPECT_NEAR(wingBody->velocity().x, expected.x, 2e-3f);
    EXPECT_NEAR(wingBody->velocity().y, expected.y, 2e-3f);
    EXPECT_NEAR(wingBody->velocity().z, expected.z, 2e-3f);
}

TEST_F(PlaneBodyTest, ATumblingPartSpinsNoFasterThanTheCap) {
    PlaneParts plane = BreakablePlane();
    GameObject* wing = plane.Part("WingLeft");
    TearOff(wing);
    Rigidbody* body = wing->GetComponent<Rigidbody>();
    // Both kinds of body are spun up: the loose wing by itself, and the main body with the parts
    // still jointed to it. The cap has to hold for each of them.
    body->AddTorque({500, 300, -800}, ForceMode::Impulse);
    plane.mainBody->AddTorque({0, 900, 0}, ForceMode::Impulse);
    for (int i = 0; i < 5; ++i) {
        Step();
        // The full list still contains the torn-off wing, which is why this one loop covers it
        // too. The check runs after every step, so a cap that held only at first would be noticed.
        for (const auto& rb : plane.model->GetAllRigidbodiesList())
            EXPECT_LE(rb->angularVelocity().magnitude(), PlaneTemplateSettings{}.maxAngularVelocity + 1e-3f);
    }
}

TEST_F(PlaneBodyTest, AWingBreakingOnImpactWithTheGroundStillReportsItsContacts) {
    // Undoes the zero gravity of SetUp; the value is the same 40 downwards that other falling
    // tests use.
    Physics::SetGravity({0, -40, 0});
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top surface lies exactly at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vector3::zero(), Vector3{200, 1, 200});
    PlaneParts plane = BreakablePlane();
    // Weakens the joints from 2000 to 300 so that the impact can break them. MakeJointsBreakable
    // has to run again to hand the new value to the joints.
    plane.vehicle->breakJointsForce = 300.0f;
    plane.vehicle->MakeJointsBreakable();
    plane.root->transform()->SetPosition({0, 3, 0});
    plane.root->transform()->SetRotation(Quaternion::Euler(0, 0, 35));  // left wing first
    Step();
    // From a height of about 3 at a speed of 25 the ground is reached in roughly 0.12 s, or six
    // steps. The 40 steps below last 0.8 s, so they also cover the time after the impact.
    SetVelocity(plane.model, {0, -25, 0});
    int grounded = 0;
    // Subscribed only now, so contacts from the building phase, when the plane stood at the origin
    // over the ground, are not counted.
    Subscription token = PlaneVehicle::onBecameGrounded.Subscribe([&](PlaneVehicle*) { ++grounded; });
    Step(40);
    EXPECT_FALSE(lostBy.empty());
    EXPECT_TRUE(plane.vehicle->isGrounded());
    // At least one, because a plane that bounces can leave the ground and become grounded again.
    EXPECT_GE(grounded, 1);
    for (const auto& rb : plane.model->GetAllRigidbodiesList()) {
        EXPECT_TRUE(std::isfinite(rb->position().y));
        // The ground box reaches from y = -1 to y = 0, so a body centre below -1 would have passed
        // right through it.
        EXPECT_GT(rb->position().y, -1.0f);  // nothing fell through the ground
    }
}

// ---- bad numbers --------------------------------------------------------------------------------------

struct BadInput {
    // Doubles as the suffix of the generated test name, so it has to be unique and may hold only
    // letters, digits and underscores.
    const char* name;
    Vector3 velocity;
    Vector2 input;
    float liftMult;
    float xRotSpeed;
    float stabilizationTarget;
};

// Derives from FlightFixture directly, so the zero gravity and the wing subscriptions of
// PlaneBodyTest do not apply here.
class BadNumbersTest : public FlightFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadNumbersTest, NeverReachTheBodies) {
    const BadInput& bad = GetParam();
    PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
    plane.controller->liftMult = bad.liftMult;
    plane.controller->dragMult = 0.01f;
    plane.controller->xRotSpeed = bad.xRotSpeed;
    // The settings that are not part of BadInput get ordinary values, so a failure points to the
    // odd value of the case. Pitch energy exchange and engine thrust are switched on to bring
    // their calculations into the run as well.
    plane.controller->zRotSpeed = 90.0f;
    // 0.2 s is ten steps of 0.02 s, half of the twenty below. A stabilisation that runs its full
    // time is therefore followed by ten steps of plain flight.
    plane.controller->stabilizationDuration = 0.2f;
    plane.controller->stabilizationTargetPitchDegrees = bad.stabilizationTarget;
    plane.controller->usePitchEnergyExchange = true;
    plane.controller->engines[0].thrust = 50.0f;
    Step();
    SetVelocity(plane.model, bad.velocity);
    // Enabling starts the stabilisation, which is why its duration and target pitch, like the
    // velocity, have to be in place before this line.
    plane.controller->SetEnabled(true);
    SetInput(plane, bad.input);
    // A bad number can take several steps to spread from forces to velocities and then to poses,
    // so the bodies are checked after each one. The ASSERTs stop at the first bad value and name
    // its step.
    for (int i = 0; i < 20; ++i) {
        Step();
        for (const auto& rb : plane.model->GetAllRigidbodiesList()) {
            ASSERT_TRUE(Finite(rb->position())) << bad.name << " step " << i;
            ASSERT_TRUE(Finite(rb->velocity())) << bad.name << " step " << i;
            ASSERT_TRUE(Finite(rb->angularVelocity())) << bad.name << " step " << i;
            // One check of the sum is enough: a NaN or an infinity in one component makes the sum
            // non-finite, while ordinary rotation components are far too small to overflow.
            Quaternion q = rb->rotation();
            ASSERT_TRUE(std::isfinite(q.x + q.y + q.z + q.w)) << bad.name << " step " << i;
        }
        auto t = plane.controller->GetTelemetrySnapshot();
        // A value differs from itself only when it is NaN, so this excuses just the NaNLift case,
        // whose coefficient may be NaN in the telemetry. The bodies of that case still have to
        // stay finite.
        ASSERT_TRUE(std::isfinite(t.LiftCoefficient) || bad.liftMult != bad.liftMult) << bad.name;
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// HugeSpeed is finite, but its square is not: 3e19 squared is 9e38, above the float limit of about
// 3.4e38. ZeroSpeed has no direction to normalise, and StraightDown combines a vertical velocity
// with a target pitch of 90 degrees, where the heading is undefined. The lambda turns each name
// into a test name such as NeverReachTheBodies/NaNStick.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadNumbersTest,
    ::testing::Values(BadInput{"ZeroSpeed", {0, 0, 0}, {0, 0}, 0.05f, 90.0f, 5.0f},
                      BadInput{"NaNStick", {0, 0, 30}, {kNaN, 0.5f}, 0.05f, 90.0f, 5.0f},
                      BadInput{"InfiniteStick", {0, 0, 30}, {kInf, -kInf}, 0.05f, 90.0f, 5.0f},
                      BadInput{"HugeSpeed", {0, 3e19f, 3e19f}, {0, 0}, 0.05f, 90.0f, 5.0f},
                      BadInput{"NaNLift", {0, 0, 30}, {0, 0}, kNaN, 90.0f, 5.0f},
                      BadInput{"InfiniteRate", {0, 0, 30}, {0.3f, 0.4f}, 0.05f, kInf, 5.0f},
                      BadInput{"NaNTargetPitch", {0, 0, 30}, {0, 0}, 0.05f, 90.0f, kNaN},
                      BadInput{"StraightDown", {0, -30, 0}, {0, 0}, 0.05f, 90.0f, 90.0f}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

TEST_F(FlightFixture, AClonedPlaneIsWiredToItsOwnParts) {
    Physics::SetGravity(Vector3::zero());
    PlaneParts original = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
    Step();
    // The copy has to refer to its own parts, not to those of the original. Each IsChildOf check
    // below would fail for a reference that still leads into the original's hierarchy.
    GameObject* copy = Object::Instantiate(original.root, Vector3{30, 0, 0}, Quaternion::identity());
    Step();
    auto* vehicle = copy->GetComponent<PlaneVehicle>();
    auto* model = vehicle->GetPlaneModel();
    auto* controller = vehicle->planeController.get();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(model, original.model);
    // The way back is checked too: vehicle to controller above, controller to vehicle here.
    EXPECT_EQ(controller->plane.get(), vehicle);
    EXPECT_TRUE(model->mainRigidbody->transform()->IsChildOf(copy->transform()));
    EXPECT_TRUE(controller->joystickHandler->transform()->IsChildOf(copy->transform()));
    EXPECT_TRUE(controller->engines[0].engineRoot->IsChildOf(copy->transform()));
    EXPECT_TRUE(model->planeModelPoints->cameraFollowPoint->IsChildOf(copy->transform()));
    // Eight and not sixteen: the copy's lists hold its own bodies only, without entries carried
    // over from the original.
    EXPECT_EQ(model->GetAllRigidbodiesList().size(), 8u);
    for (const auto& body : model->GetAllRigidbodiesList())
        EXPECT_TRUE(body->transform()->IsChildOf(copy->transform()));
    EXPECT_EQ(model->GetJointsList().size(), 7u);
    EXPECT_EQ(vehicle->partColliderListenersList().size(), 8u);
}

}  // namespace

namespace {

TEST_F(FlightFixture, ASmartFollowerCopiesItsTargetsPoseAndStaysPutWithoutOne) {
    Physics::SetGravity({0, -40, 0});
    PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
    plane.root->transform()->SetPosition({0, 50, 0});
    GameObject* go = GameObject::Create("Follower");
    go->transform()->SetPosition({5, 5, 5});
    // The body is added without being made kinematic here; the follower has to do that. A dynamic
    // body would fall about 0.8 in ten steps at this gravity, so the exact position check below
    // would fail.
    go->AddComponent<Rigidbody>();
    auto* follower = go->AddComponent<Game::Models::PlaneModels::SmartFollower>();
    Step(10);
    EXPECT_TRUE(go->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(go->transform()->position(), Vector3(5, 5, 5));
    follower->targetRigidbody = plane.mainBody;
    plane.mainBody->SetAngularVelocity({0, 1, 0});
    // After 0.4 s of free fall at 40 the target moves at about 16, or 0.32 per step, so a follower
    // that is one step behind stays well within the limit of 1.
    Step(10);
    // It moves to where the target was at the start of the step.
    EXPECT_LT(Vector3::Distance(go->GetComponent<Rigidbody>()->position(), plane.mainBody->position()), 1.0f);
    // A turn of 1 radian per second is about 1.15 degrees per step, so a lag of one step fits into
    // the 2 degrees while a lag of two would not.
    EXPECT_LT(Quaternion::Angle(go->GetComponent<Rigidbody>()->rotation(), plane.mainBody->rotation()), 2.0f);
}

}  // namespace
