// Which plane point the flight cameras follow and look at, the three follow modes, and the hidden
// target of the advanced mode.

#include "CameraFixture.h"

namespace CameraTest {
namespace {

using Cfg::GameplayCameraFollowMode;

class Follow : public CameraFixture {
protected:
    void Start(GameplayCameraFollowMode mode, Vector3 rotationAxis = {1, 1, 1}) {
        auto config = MakeConfig();
        auto& fd = *ParamsOf(*config).FollowDirection;
        fd.Mode = mode;
        fd.AdvancedPlaneFollowing->RotationAxis = rotationAxis;
        BuildScene(config);
        sceneLookAt = GameObject::Create("SceneLookAt")->transform();
        MakePlane();
        // Every body still and driven by the test alone.
        for (const auto& body : plane.model->GetAllRigidbodiesList()) body->SetIsKinematic(true);
        controller->SetCameraTarget(plane.vehicle);
        controller->SwitchToCameraMode(CameraMode::Fly);
        Step();
    }
    /// Turns the plane's main body (and so the plane) to rotation.
    void Turn(Quaternion rotation) {
        plane.mainBody->SetRotation(rotation);
        Step();
    }
    Transform* sceneLookAt = nullptr;
};

TEST_F(Follow, FlightCamerasFollowThePlanesFollowPointOrItsMainBody) {
    Start(GameplayCameraFollowMode::PlaneFollowing);
    EXPECT_EQ(fly->rig()->follow.get(), followPoint());
    EXPECT_EQ(rockets->rig()->follow.get(), followPoint());
    EXPECT_EQ(fly->body()->bindingMode, FollowBindingMode::LockToTargetWithWorldUp);  // scene settings

    // A model without a follow point is followed at its main body.
    plane.model->planeModelPoints->cameraFollowPoint = nullptr;
    controller->RefreshFollowTargets(plane.vehicle);
    EXPECT_EQ(fly->rig()->follow.get(), plane.mainBody->transform());
    Step(40);
    // The chase camera sits above and behind the plane and sees it.
    Vector3 seen = camera->WorldToViewportPoint(plane.mainBody->position());
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_GT(seen.x, 0.2f);
    EXPECT_LT(seen.x, 0.8f);
    EXPECT_GT(seen.y, 0.1f);
    EXPECT_LT(seen.y, 0.9f);

    controller->ClearFlyModeCameraFollow();
    EXPECT_EQ(fly->rig()->follow.get(), nullptr);
    controller->SetCurrentCameraDamping(1, 2, 3);
    EXPECT_FLOAT_EQ(fly->body()->yDamping, 2.0f);
}

TEST_F(Follow, TargetDirectionBindsWithWorldUpAndLooksAtThePlane) {
    Start(GameplayCameraFollowMode::TargetDirection);
    fly->body()->bindingMode = FollowBindingMode::WorldSpace;
    controller->RefreshFollowTargets(plane.vehicle);
    EXPECT_EQ(fly->body()->bindingMode, FollowBindingMode::LockToTargetWithWorldUp);
    EXPECT_EQ(fly->rig()->lookAt.get(), plane.vehicle->transform());
}

TEST_F(Follow, AdvancedModeSteersAHiddenTargetOnlyOnceLaunched) {
    Start(GameplayCameraFollowMode::AdvancedPlaneFollowing);
    EXPECT_FALSE(controller->isAdvancedPlaneFollowingActive());  // on the slingshot
    EXPECT_EQ(fly->rig()->follow.get(), followPoint());
    EXPECT_EQ(fly->lookAtAim(), nullptr);

    plane.vehicle->SetPhysicsMode(PhysicsMode::Launched);
    Step();  // the frame's end notices the launch
    ASSERT_TRUE(controller->isAdvancedPlaneFollowingActive());
    Transform* hidden = controller->advancedPlaneFollowTarget();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->gameObject()->name(), "__AdvancedPlaneFollowTarget");
    EXPECT_EQ(fly->rig()->follow.get(), hidden);
    EXPECT_EQ(fly->rig()->lookAt.get(), followPoint());
    EXPECT_NE(fly->lookAtAim(), nullptr);  // no composer: a plain look-at aim was added
    FollowBody* body = fly->body();
    EXPECT_EQ(body->bindingMode, FollowBindingMode::LockToTarget);
    EXPECT_EQ(body->angularDampingMode, AngularDampingMode::Euler);
    EXPECT_FLOAT_EQ(body->yDamping, 0.45f);
    EXPECT_FLOAT_EQ(body->rollDamping, 0.25f);

    // At the crash the advanced mode ends and the scene's settings return.
    plane.vehicle->SetPhysicsMode(PhysicsMode::Crashed);
    Step();
    EXPECT_FALSE(controller->isAdvancedPlaneFollowingActive());
    controller->SwitchToCameraMode(CameraMode::Upgrade);
    plane.vehicle->SetPhysicsMode(PhysicsMode::Attached);
    controller->RefreshFollowTargets(plane.vehicle);
    EXPECT_EQ(fly->body()->bindingMode, FollowBindingMode::LockToTargetWithWorldUp);
    EXPECT_FLOAT_EQ(fly->body()->yDamping, 0.8f);
    Step();
    EXPECT_EQ(fly->lookAtAim(), nullptr);  // the added aim went again
}

TEST_F(Follow, HiddenTargetTurnsExactlyWithTheBodyOnEveryAxis) {
    Start(GameplayCameraFollowMode::AdvancedPlaneFollowing, {1, 1, 1});
    plane.vehicle->SetPhysicsMode(PhysicsMode::Flying);
    Step();
    Transform* hidden = controller->advancedPlaneFollowTarget();
    ASSERT_NE(hidden, nullptr);
    // A compound turn, in small steps: yaw, pitch and roll together.
    for (int i = 1; i <= 30; ++i) {
        Turn(Quaternion::Euler(-1.5f * static_cast<float>(i), 2.0f * static_cast<float>(i),
                               3.0f * static_cast<float>(i)));
        ASSERT_LT(Quaternion::Angle(hidden->rotation(), plane.mainBody->transform()->rotation()), 0.05f) << i;
    }
    ExpectNear(hidden->position(), followPoint()->position(), 1e-4f);
}

TEST(AdvancedFollowRotationDelta, AxisFilterKeepsOnlyTheChosenTurns) {
    Quaternion current = Quaternion::Euler(10, 20, 0);
    Quaternion delta = Quaternion::Euler(5, 30, -8);
    EXPECT_LT(Quaternion::Angle(
                  GameplayCameraController::ApplyAdvancedFollowRotationDelta(current, delta, {1, 1, 1}),
                  current * delta),
              1e-3f);
    EXPECT_LT(
        Quaternion::Angle(
            GameplayCameraController::ApplyAdvancedFollowRotationDelta(current, delta, {0, 0, 0}), current),
        1e-3f);
    Quaternion yawOnly =
        GameplayCameraController::ApplyAdvancedFollowRotationDelta(current, delta, {0, 1, 0});
    EXPECT_LT(Quaternion::Angle(yawOnly, current * Quaternion::Euler(0, 30, 0)), 1e-2f);
    // Angles above 180 count as negative turns.
    Quaternion back = GameplayCameraController::ApplyAdvancedFollowRotationDelta(
        Quaternion::identity(), Quaternion::Euler(0, -40, 0), {0, 0.5f, 0});
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, back.eulerAngles().y), -20.0f, 1e-2f);
}

TEST_F(Follow, ZeroAxisKeepsTheFirstRotationAndYawAxisFollowsYawOnly) {
    Start(GameplayCameraFollowMode::AdvancedPlaneFollowing, {0, 0, 0});
    plane.vehicle->SetPhysicsMode(PhysicsMode::Flying);
    Step();
    Transform* hidden = controller->advancedPlaneFollowTarget();
    Quaternion first = hidden->rotation();
    Turn(Quaternion::Euler(20, 40, 30));
    EXPECT_LT(Quaternion::Angle(hidden->rotation(), first), 1e-3f);

    TearDown();
    SetUp();
    Start(GameplayCameraFollowMode::AdvancedPlaneFollowing, {0, 1, 0});
    plane.vehicle->SetPhysicsMode(PhysicsMode::Flying);
    Step();
    hidden = controller->advancedPlaneFollowTarget();
    for (int i = 1; i <= 10; ++i) Turn(Quaternion::Euler(0, 4.0f * static_cast<float>(i), 0));
    Turn(Quaternion::Euler(25, 40, 0));  // a pitch on top is ignored
    Vector3 forward = hidden->forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), forward, Vector3::up()), 40.0f, 0.1f);
}

TEST_F(Follow, SlingshotCameraJumpsToTheNewPlaneAfterAReload) {
    Start(GameplayCameraFollowMode::PlaneFollowing);
    controller->TryResetSlingshotCameraAfterReload(plane.vehicle);  // not current: nothing
    EXPECT_EQ(slingshot->rig()->follow.get(), nullptr);
    controller->SwitchToCameraMode(CameraMode::Slingshot);
    slingshot->rig()->lookAt = sceneLookAt;
    Step();
    controller->TryResetSlingshotCameraAfterReload(plane.vehicle);
    EXPECT_EQ(slingshot->rig()->follow.get(), followPoint());
    EXPECT_EQ(slingshot->rig()->lookAt.get(), nullptr);
    Step();
    // Placed at once, without damping: offset (0, 6, -14) from the follow point.
    ExpectNear(slingshot->rigTransform()->position(), followPoint()->position() + Vector3(0, 6, -14), 1e-3f);
}

}  // namespace
}  // namespace CameraTest
