// The land and sea set-ups on real bodies: what each physics mode freezes and sets, that each
// set-up touches its own plane only, and the sea plane's single rest on water.

#include "BehavioursFixture.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneCrashOnWaterBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneFixedJointConnectedMassScaleBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneLandPlaneBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneSeaPlaneBehavior.h"
#include "Game/Others/Others/BuoyancyPoint.h"
#include "engine/Physics/FixedJoint.h"

using namespace Engine;
using namespace BehavioursTest;
using Game::Features::PlaneFlight::PlaneVehicle;
using Mode = PlaneVehicle::PhysicsMode;
using C = RigidbodyConstraints;
namespace OB = Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors;

namespace {

// Puts real planes through their physics modes and reads back what the land or sea set-up wrote to
// the body, the joints and the layer collisions. Several tests keep two planes alive at once,
// because a mode change on one must leave the other alone. The water events are static and shared
// by all planes, so a test that subscribes has to clear up after itself. Each test runs a step
// after building and before the first mode change.
class LandAndSeaPlaneTest : public BehavioursFixture {};

TEST_F(LandAndSeaPlaneTest, TheLandSetUpOfEachMode) {
    auto plane = Game::Content::Planes::PlaneTemplateBuilder::Build({});
    auto* land = plane.root->GetComponent<OB::PlaneLandPlaneBehavior>();
    ASSERT_NE(land, nullptr);
    EXPECT_NE(plane.root->GetComponent<OB::PlaneCrashOnWaterBehavior>(), nullptr);
    // The table below holds for a plane without the extra pitch freeze, which is checked
    // separately at the end.
    land->freezeRotationXBeforeFlying = false;
    Step();
    Rigidbody* b = plane.mainBody;
    int layer = FlightTest::kPlaneLayer;

    struct Case {
        Mode mode;
        C constraints;
        float drag, angularDrag;
        CollisionDetectionMode detection;
    };
    // The modes run in flight order on one body, so each must overwrite what the last one left.
    // Collision detection, for example, goes from continuous while dragging back to discrete at
    // launch.
    const Case cases[] = {
        {Mode::Attached, C::FreezePositionZ | C::FreezeRotationY | C::FreezeRotationZ, 0.0f, 0.5f,
         CollisionDetectionMode::Discrete},
        {Mode::Dragging, C::FreezeRotationX | C::FreezeRotationZ, 0.0f, 0.5f,
         CollisionDetectionMode::Continuous},
        {Mode::Launched, C::FreezeRotationY, 0.0f, 0.4f, CollisionDetectionMode::Discrete},
        {Mode::Flying, C::None, 0.0f, 0.5f, CollisionDetectionMode::Continuous},
        {Mode::Crashed, C::None, 0.1f, 0.2f, CollisionDetectionMode::Continuous},
    };
    for (const Case& c : cases) {
        plane.vehicle->SetPhysicsMode(c.mode);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(b->constraints(), c.constraints);
        EXPECT_FLOAT_EQ(b->drag(), c.drag);
        EXPECT_FLOAT_EQ(b->angularDrag(), c.angularDrag);
        EXPECT_EQ(b->collisionDetectionMode(), c.detection);
        EXPECT_TRUE(b->useGravity());
        // In flight the joints get a finite break force and the plane's parts ignore each other,
        // as they share one layer.
        if (c.mode == Mode::Flying) {
            for (const auto& j : plane.model->GetJointsList()) EXPECT_FLOAT_EQ(j->breakForce(), 2000.0f);
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(layer, layer));
        }
        // The crash lets the layer collide with itself again, so parts can hit one another.
        if (c.mode == Mode::Crashed) {
            EXPECT_FALSE(Physics::GetIgnoreLayerCollision(layer, layer));
        }
    }
    // The template's own flag keeps the pitch on the ramp and through the launch.
    land->freezeRotationXBeforeFlying = true;
    plane.vehicle->SetPhysicsMode(Mode::Attached);
    EXPECT_EQ(b->constraints(),
              C::FreezePositionZ | C::FreezeRotationY | C::FreezeRotationZ | C::FreezeRotationX);
    plane.vehicle->SetPhysicsMode(Mode::Launched);
    EXPECT_EQ(b->constraints(), C::FreezeRotationY | C::FreezeRotationX);
}

TEST_F(LandAndSeaPlaneTest, ALandPlaneWhoseJointsMustNotBreakKeepsThemAndItsPartsApart) {
    auto plane = Game::Content::Planes::PlaneTemplateBuilder::Build({});
    // Set before the first step and the first mode change, so no set-up runs with the flag still
    // on.
    plane.vehicle->jointsShouldBreak = false;
    Step();
    // Read before the flight, where a breakable plane would be given 2000 instead.
    float before = plane.model->GetJointsList().front()->breakForce();
    plane.vehicle->SetPhysicsMode(Mode::Flying);
    EXPECT_FLOAT_EQ(plane.model->GetJointsList().front()->breakForce(), before);
    plane.vehicle->SetPhysicsMode(Mode::Crashed);
    // Parts that stay joined must go on ignoring each other, so here the crash does not bring back
    // collisions within the layer.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(FlightTest::kPlaneLayer, FlightTest::kPlaneLayer));
}

TEST_F(LandAndSeaPlaneTest, TheSeaSetUpTurnsGravityOffOnlyForItsOwnLaunchedPlane) {
    auto sea = OneBodyPlane(6.0f, true, "SeaPlane");
    auto land = OneBodyPlane(6.0f, false, "LandPlane");
    ASSERT_NE(sea.root->GetComponent<OB::PlaneSeaPlaneBehavior>(), nullptr);
    EXPECT_EQ(sea.root->GetComponent<OB::PlaneCrashOnWaterBehavior>(), nullptr);
    Step();
    // Both launched at once, as in an engine tier upgrade: each set-up configures its own plane.
    sea.vehicle->SetPhysicsMode(Mode::Launched);
    // The land plane goes second, so a set-up that answered for any plane would have changed the
    // sea plane's body by the time it is read.
    land.vehicle->SetPhysicsMode(Mode::Launched);
    EXPECT_FALSE(sea.mainBody->useGravity());
    EXPECT_TRUE(land.mainBody->useGravity());
    EXPECT_EQ(sea.mainBody->constraints(), C::FreezeRotationY | C::FreezeRotationZ);
    EXPECT_FLOAT_EQ(sea.mainBody->angularDrag(), 0.4f);
    sea.vehicle->SetPhysicsMode(Mode::Dragging);
    // While dragged, the sea plane is held at its height by a frozen y position, so gravity can be
    // on although its buoyancy is off.
    EXPECT_EQ(sea.mainBody->constraints(), C::FreezePositionY | C::FreezeRotationX | C::FreezeRotationZ);
    EXPECT_TRUE(sea.mainBody->useGravity());
    // Buoyancy follows the mode: off while pulled, on in flight.
    auto points = sea.root->GetComponentsInChildren<Game::Others::Others::BuoyancyPoint>(true);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FALSE(points[0]->enabled());
    sea.vehicle->SetPhysicsMode(Mode::Flying);
    EXPECT_TRUE(points[0]->enabled());
}

TEST_F(LandAndSeaPlaneTest, ASeaPlaneComesToRestOnWaterOnceWhateverItsEntries) {
    auto sea = OneBodyPlane(6.0f, true, "SeaPlane");
    auto* behaviour = sea.root->GetComponent<OB::PlaneSeaPlaneBehavior>();
    Step();
    int rests = 0;
    // The handler captures the counter by reference and the event is static, so it must not
    // outlive this test. The Clear at the end sees to that.
    auto sub = OB::PlaneSeaPlaneBehavior::onStoppedOnWater.Subscribe([&] { ++rests; });
    // No water is present and the entries are raised by hand, so gravity is taken off to keep the
    // chosen speed from changing through a fall.
    sea.mainBody->SetUseGravity(false);
    sea.mainBody->SetVelocity({0.0f, 0.0f, 20.0f});
    // Entering water before ever flying never counts.
    PlaneVehicle::onEnteredWater.Invoke(sea.vehicle);
    Step(3);
    // The body is at a full stop here, so only the missing flight can keep the count at zero.
    sea.mainBody->SetVelocity(Vector3::zero());
    Step(3);
    EXPECT_EQ(rests, 0);

    sea.vehicle->SetPhysicsMode(Mode::Flying);
    // Has to follow the mode change, because the sea set-up writes the body's gravity flag itself.
    sea.mainBody->SetUseGravity(false);
    sea.mainBody->SetVelocity({0.0f, 0.0f, 20.0f});
    // Every buoyancy point and part reports an entry: still one check.
    for (int i = 0; i < 5; ++i) PlaneVehicle::onEnteredWater.Invoke(sea.vehicle);
    // At 20 the plane is still too fast to count as resting, so the entry alone must not raise the
    // event.
    Step(3);
    EXPECT_EQ(rests, 0);
    // A rest does not need a full stop: 4 is slow enough. Five separate checks would now raise the
    // count to 5 instead of 1.
    sea.mainBody->SetVelocity({0.0f, 0.0f, 4.0f});
    Step(3);
    EXPECT_EQ(rests, 1);
    EXPECT_TRUE(behaviour->hasStoppedOnWater);
    // The plane is still slow, so a fresh check would succeed at once. The flag set by the first
    // rest is what keeps the count at 1.
    PlaneVehicle::onEnteredWater.Invoke(sea.vehicle);
    Step(3);
    EXPECT_EQ(rests, 1);
    OB::PlaneSeaPlaneBehavior::onStoppedOnWater.Clear();
}

TEST_F(LandAndSeaPlaneTest, TheMassScaleBehaviourSwitchesForItsOwnPlaneOnly) {
    auto plane = Game::Content::Planes::PlaneTemplateBuilder::Build({});
    auto other = Game::Content::Planes::PlaneTemplateBuilder::Build({});
    GameObject* wing = plane.Part("WingLeft");
    auto* joint = wing->GetComponent<FixedJoint>();
    // Has to be set before the behaviour is added and started, since that is when it saves the
    // joint's own value. The scale then goes from 3 to 10 at the start, to 1 from dragging to
    // flying, back to 10 at the crash, and to 3 again when the behaviour is destroyed.
    joint->SetConnectedMassScale(3.0f);
    auto* scale = wing->AddComponent<OB::PlaneFixedJointConnectedMassScaleBehavior>();
    Step();
    EXPECT_FLOAT_EQ(scale->savedConnectedMassScale, 3.0f);
    EXPECT_FLOAT_EQ(joint->connectedMassScale(), 10.0f);
    // Flying would bring this joint down to 1, so a behaviour that listened to every plane fails
    // here.
    other.vehicle->SetPhysicsMode(Mode::Flying);
    EXPECT_FLOAT_EQ(joint->connectedMassScale(), 10.0f);
    for (Mode m : {Mode::Dragging, Mode::Launched, Mode::Flying}) {
        plane.vehicle->SetPhysicsMode(m);
        EXPECT_FLOAT_EQ(joint->connectedMassScale(), 1.0f);
    }
    plane.vehicle->SetPhysicsMode(Mode::Crashed);
    EXPECT_FLOAT_EQ(joint->connectedMassScale(), 10.0f);
    // Only the behaviour is destroyed. The joint stays on the wing and must get its own value
    // back, not the 10 of the crash.
    Object::DestroyImmediate(scale);
    EXPECT_FLOAT_EQ(joint->connectedMassScale(), 3.0f);
}

}  // namespace
