// The plane vehicle on real bodies: its physics mode, grounding by foreign contacts, the crash
// event, water triggers, the forward and summed speeds, and its joint and layer switches.

#include <cmath>

#include "FlightFixture.h"
#include "Game/Markers/LaunchPlatformColliderMarker.h"
#include "Game/Markers/WaterTriggerMarker.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Joint.h"

using namespace Engine;
using namespace FlightTest;
using Game::Content::Planes::PlaneParts;
using Game::Content::Planes::PlaneTemplateBuilder;
using Game::Content::Planes::PlaneTemplateSettings;
using Game::Features::PlaneFlight::PlaneVehicle;
using Mode = PlaneVehicle::PhysicsMode;

namespace {

// Counts static events, so the counters cover every plane that exists during a test. A test that
// cares only about its own actions has to reset a counter first.
class PlaneVehicleTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        tokens.push_back(PlaneVehicle::onCollided.Subscribe([this](const Collision&) { ++collided; }));
        tokens.push_back(PlaneVehicle::onBecameGrounded.Subscribe([this](PlaneVehicle*) { ++grounded; }));
        tokens.push_back(
            PlaneVehicle::onChangedPhysicsMode.Subscribe([this](PlaneVehicle*) { ++modeChanges; }));
    }
    // Creates a collider without a Rigidbody, so the box stays where it is put when the plane
    // touches it. The layer is set before the collider is added.
    static GameObject* Box(const char* name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>(Vector3::zero(), size);
        return go;
    }
    /// A plane at rest in the air (no gravity), ready for parts to be touched.
    PlaneParts Hovering() {
        Physics::SetGravity(Vector3::zero());
        PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
        // Ten units up, clear of anything at the origin. The step afterwards lets the plane run
        // once at its new place before a test reads part positions.
        plane.root->transform()->SetPosition({0, 10, 0});
        Step();
        return plane;
    }
    /// Moves a static box onto a part of the plane.
    static GameObject* Touch(GameObject* part, int layer = 0) {
        // The cube is centred on the part, so they overlap at once and the next step reports the
        // contact. Its 0.3 size is meant to reach that part alone; a larger box could touch its
        // neighbours and change the grounding result.
        return Box("Obstacle", part->transform()->position(), {0.3f, 0.3f, 0.3f}, layer);
    }

    int collided = 0;
    int grounded = 0;
    int modeChanges = 0;
    std::vector<Subscription> tokens;
};

TEST_F(PlaneVehicleTest, StartsAttachedAndRaisesAModeChangeOnlyWhenTheModeChanges) {
    PlaneParts plane = Hovering();
    EXPECT_EQ(plane.vehicle->physicsMode, Mode::Attached);
    // Building the plane may already have raised mode changes, so counting starts here. Of the two
    // identical calls below only the first one changes anything.
    modeChanges = 0;
    plane.vehicle->SetPhysicsMode(Mode::Flying);
    plane.vehicle->SetPhysicsMode(Mode::Flying);
    EXPECT_EQ(modeChanges, 1);
}

TEST_F(PlaneVehicleTest, ANonWingPartTouchingSomethingForeignGroundsThePlaneAndCrashesIt) {
    PlaneParts plane = Hovering();
    GameObject* box = Touch(plane.Part("WheelLeft"));
    Step();
    EXPECT_TRUE(plane.vehicle->isGrounded());
    EXPECT_EQ(grounded, 1);
    EXPECT_EQ(collided, 1);
    // Grounding follows the current contacts and is not latched: once the box is gone, the next
    // step clears it. DestroyImmediate removes the box before that step instead of at the end of a
    // frame.
    Object::DestroyImmediate(box);
    Step();
    EXPECT_FALSE(plane.vehicle->isGrounded());
}

TEST_F(PlaneVehicleTest, ARealWingAloneDoesNotGroundThePlaneButWithOnePartItDoes) {
    PlaneParts plane = Hovering();
    Touch(plane.Part("WingLeft"));
    Step();
    EXPECT_FALSE(plane.vehicle->isGrounded());
    EXPECT_EQ(collided, 1);  // still a crash for the gameplay handler
    // The wing keeps its own obstacle while the fin gets a second one, so the only difference from
    // the state before is a contact on a part that is not a wing.
    Touch(plane.Part("Fin"));
    Step();
    EXPECT_TRUE(plane.vehicle->isGrounded());
    EXPECT_EQ(grounded, 1);
}

TEST_F(PlaneVehicleTest, ThePilotsLayerNeitherGroundsNorCrashes) {
    PlaneParts plane = Hovering();
    // The wheel is a part that would ground and crash the plane on touching a box of the default
    // layer, so the layer alone makes the difference here.
    Touch(plane.Part("WheelRight"), kCharacterLayer);
    Step();
    EXPECT_FALSE(plane.vehicle->isGrounded());
    EXPECT_EQ(collided, 0);
}

TEST_F(PlaneVehicleTest, ABrokenOffPartStillGroundsButNoLongerCrashesThePlane) {
    PlaneParts plane = Hovering();
    GameObject* fin = plane.Part("Fin");
    // The joint is removed by hand, so no force disturbs the pose. The fin is then detached with
    // its world position kept, and Touch puts the obstacle right there.
    Object::DestroyImmediate(fin->GetComponent<Joint>());
    fin->transform()->SetParent(nullptr, true);
    Touch(fin);
    Step();
    EXPECT_EQ(collided, 0);
    EXPECT_TRUE(plane.vehicle->isGrounded());
}

TEST_F(PlaneVehicleTest, TheMainBodyEnteringAndLeavingWaterIsAnnounced) {
    PlaneParts plane = Hovering();
    int entered = 0, left = 0;
    Subscription in =
        PlaneVehicle::onEnteredWater.Subscribe([&](PlaneVehicle* p) { entered += p == plane.vehicle; });
    Subscription out = PlaneVehicle::onExitWater.Subscribe([&] { ++left; });
    GameObject* water = Box("Water", {0, 10, 0}, {1, 1, 1});
    // Made a trigger before the first step; as a solid box at the main body's position it would
    // collide with the plane instead.
    water->GetComponent<BoxCollider>()->SetIsTrigger(true);
    water->AddComponent<Game::Markers::WaterTriggerMarker>();
    Step();
    EXPECT_EQ(entered, 1);
    water->transform()->SetPosition({0, 100, 0});
    Step();
    EXPECT_EQ(left, 1);
}

TEST_F(PlaneVehicleTest, ForwardSpeedIsMeasuredFromTheSecondFlyingStep) {
    PlaneParts plane = Hovering();
    SetVelocity(plane.model, {0, 0, 10});
    plane.vehicle->SetPhysicsMode(Mode::Flying);
    Step();
    // The first flying step has no earlier one to measure from and reads exactly 0. On the second
    // the plane has moved 10 * 0.02 = 0.2, and 0.2 / 0.02 gives 10.
    EXPECT_EQ(plane.vehicle->RealForwardSpeed(), 0.0f);
    Step();
    EXPECT_NEAR(plane.vehicle->RealForwardSpeed(), 10.0f, 0.05f);
    // The bodies are still moving at 10, so the zero below comes from leaving the Flying mode and
    // not from a real stop.
    plane.vehicle->SetPhysicsMode(Mode::Crashed);
    Step();
    EXPECT_EQ(plane.vehicle->RealForwardSpeed(), 0.0f);
}

TEST_F(PlaneVehicleTest, TheSpeedInKilometresPerHourSumsTheBodiesHorizontalVelocities) {
    PlaneParts plane = Hovering();
    SetVelocity(plane.model, {6, 3, 8});  // 10 m/s horizontally for each of the 8 bodies
    // The horizontal speed of one body is the root of 6 * 6 + 8 * 8, which is 10 m/s or 36 km/h.
    // Eight bodies sum to 288, and the vertical 3 is left out.
    EXPECT_NEAR(plane.vehicle->GetSpeedInKilometersPerHour(), 8 * 36.0f, 0.01f);
    // The total velocity does keep the vertical part: eight times (6, 3, 8).
    EXPECT_EQ(plane.vehicle->GetCurrentTotalVelocity(), Vector3(48, 24, 64));
}

TEST_F(PlaneVehicleTest, TheLaunchPlatformIsFoundBelowTheCheckPoint) {
    PlaneParts plane = Hovering();
    EXPECT_FALSE(plane.vehicle->IsOnLaunchPlatformArea());
    GameObject* platform = Box("Platform", {0, 2, 0}, {10, 1, 10});
    // The child has a collider of its own but no marker, which sits on its parent. A hit on the
    // child must therefore still lead to the platform.
    GameObject* top = GameObject::Create("Top", platform->transform());
    top->AddComponent<BoxCollider>(Vector3::zero(), Vector3{1, 1, 1});
    platform->AddComponent<Game::Markers::LaunchPlatformColliderMarker>();
    EXPECT_TRUE(plane.vehicle->IsOnLaunchPlatformArea());
    // The platform is 10 wide, so it now covers x from 45 to 55 and nothing lies below the plane
    // at x = 0.
    platform->transform()->SetPosition({50, 2, 0});
    EXPECT_FALSE(plane.vehicle->IsOnLaunchPlatformArea());
}

TEST_F(PlaneVehicleTest, TheCameraFollowPointStaysOnTheMainBody) {
    Physics::SetGravity({0, -40, 0});
    PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
    plane.root->transform()->SetPosition({0, 50, 0});
    Step(20);
    Transform* follow = plane.model->planeModelPoints->cameraFollowPoint.get();
    // After 20 steps the plane falls at about 16, or 0.32 per step, so a point lagging by even one
    // step would miss the limit of 0.05.
    EXPECT_LT(Vector3::Distance(follow->position(), plane.mainBody->position()), 0.05f);
    // Free fall for 0.4 s at 40 covers about 3.2, from 50 down to roughly 46.8.
    EXPECT_LT(plane.mainBody->position().y, 48.0f);  // it falls, and the point goes with it
}

TEST_F(PlaneVehicleTest, JointsBecomeBreakableAndAMissingModelIsLogged) {
    PlaneParts plane = Hovering();
    plane.vehicle->breakJointsForce = 123.0f;
    plane.vehicle->MakeJointsBreakable();
    for (const auto& joint : plane.model->GetJointsList()) EXPECT_EQ(joint->breakForce(), 123.0f);

    // An object with a PlaneVehicle but no PlaneModel: the call has to end with a warning that
    // names the object. The capture starts after the component is added, so it covers the call
    // alone.
    GameObject* bare = GameObject::Create("Bare");
    auto* lonely = bare->AddComponent<PlaneVehicle>();
    LogCapture log;
    lonely->MakeJointsBreakable();
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "PlaneVehicle.MakeJointsBreakable skipped: missing PlaneModel on Bare."));
}

TEST_F(PlaneVehicleTest, PartCollisionsAndTheShieldAreGlobalLayerSwitches) {
    // The senses are opposite: collisions off means that the layer pair is ignored. The setting is
    // global, so the second call also restores it for the tests that follow.
    PlaneVehicle::ToggleCollisionBetweenPlaneParts(false);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kPlaneLayer, kPlaneLayer));
    PlaneVehicle::ToggleCollisionBetweenPlaneParts(true);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kPlaneLayer, kPlaneLayer));

    PlaneParts plane = Hovering();
    plane.vehicle->ActivateShield(0.5f, kPlaneLayer, kObstacleLayer);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kPlaneLayer, kObstacleLayer));
    // 0.5 s is 25 steps, so 30 steps are enough for the shield to run out by itself.
    Step(30);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kPlaneLayer, kObstacleLayer));
    // Five seconds cannot run out here, since no step follows. The collisions have to come back
    // through the destruction of the plane itself.
    plane.vehicle->ActivateShield(5.0f, kPlaneLayer, kObstacleLayer);
    Object::DestroyImmediate(plane.root);  // a plane that goes ends its shield
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kPlaneLayer, kObstacleLayer));
}

TEST_F(PlaneVehicleTest, PropellersSpinUpAndDownPerFrame) {
    PlaneParts plane = Hovering();
    plane.vehicle->TryToToggleBladesSpin(true);
    Step(100);
    // 100 steps are long enough to reach the limits, and the exact values show that the speed
    // stops at 45 on the way up and at 0 on the way down.
    EXPECT_FLOAT_EQ(plane.vehicle->currentBladesSpinSpeed(), 45.0f);
    plane.vehicle->TryToToggleBladesSpin(false);
    Step(100);
    EXPECT_FLOAT_EQ(plane.vehicle->currentBladesSpinSpeed(), 0.0f);
}

}  // namespace
