// Crash framing: the current camera goes over to the crash body, the pilot or the flag pole
// through a proxy transition, with or without levelling the view.

#include "CameraFixture.h"
#include "engine/Physics/BoxCollider.h"

namespace CameraTest {
namespace {

using Cfg::GameplayCameraFollowMode;

class CrashFraming : public CameraFixture {
protected:
    /// A flight in the given follow mode, with a transition of delay and duration (none when both
    /// are negative) and crash levelling on or off; the fly camera is live.
    void Fly(GameplayCameraFollowMode mode, float delay, float duration, bool align) {
        auto config = MakeConfig();
        auto& p = ParamsOf(*config);
        p.FollowDirection->Mode = mode;
        p.FollowDirection->AdvancedPlaneFollowing->EnableCrashHorizonAlignment = align;
        if (delay >= 0.0f || duration >= 0.0f) {
            auto& t = p.Transition.emplace();
            t.DelaySeconds = delay;
            t.DurationSeconds = duration;
            t.BlendStyle = Cfg::GameplayCameraBlendStyle::Cut;  // camera switches stay instant
        }
        BuildScene(config);
        MakePlane();
        for (const auto& body : plane.model->GetAllRigidbodiesList()) body->SetIsKinematic(true);
        controller->SetCameraTarget(plane.vehicle);
        controller->SwitchToCameraMode(CameraMode::Fly);
        Step();  // the plane starts attached to the slingshot
        plane.vehicle->SetPhysicsMode(PhysicsMode::Flying);
        Step(12);  // past any switch delay
        ASSERT_TRUE(fly->IsOn());
    }
    /// The plane stops nose-down and rolled after hitting the ground, some way down the course.
    void CrashAt(Vector3 position) {
        plane.mainBody->SetPosition(position);
        plane.mainBody->SetRotation(Quaternion::Euler(35, 20, -50));
        Step();
        plane.vehicle->SetPhysicsMode(PhysicsMode::Crashed);
    }
    static bool Level(const Quaternion& q) { return Mathf::Abs((q * Vector3::right()).y) < 1e-3f; }
};

TEST_F(CrashFraming, AStoppedPlaneIsFramedLevelAfterTheTransition) {
    Fly(GameplayCameraFollowMode::AdvancedPlaneFollowing, 0.0f, 0.5f, true);
    Transform* hidden = controller->advancedPlaneFollowTarget();
    ASSERT_EQ(fly->rig()->follow.get(), hidden);
    fly->rig()->lens.dutch = 12.0f;

    CrashAt({0, 2, 80});
    Step();  // the frame's end notices the crash and frames it
    Transform* proxy = controller->crashFollowTransitionProxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->gameObject()->name(), "__CrashFollowTransitionProxy");
    EXPECT_TRUE(controller->isCrashFollowTransitionRunning());
    EXPECT_EQ(fly->rig()->follow.get(), proxy);
    EXPECT_EQ(fly->rig()->lookAt.get(), proxy);
    // The other flight camera goes straight to the crash body, levelled.
    EXPECT_EQ(rockets->rig()->follow.get(), followPoint());
    EXPECT_EQ(rockets->body()->bindingMode, FollowBindingMode::WorldSpace);

    // The hidden target stood on the crash body, turned like the wreck: the proxy levels out.
    Quaternion level = Quaternion::LookRotation(Vector3::ProjectOnPlane(proxy->forward(), Vector3::up()));
    float tilt = Quaternion::Angle(proxy->rotation(), level);
    EXPECT_GT(tilt, 30.0f);
    Step(12);  // about half-way
    float half = Quaternion::Angle(proxy->rotation(), level);
    EXPECT_LT(half, tilt * 0.8f);
    EXPECT_GT(half, tilt * 0.2f);
    Step(13);  // 0.5 s: the transition is over
    EXPECT_FALSE(controller->isCrashFollowTransitionRunning());
    ExpectNear(proxy->position(), followPoint()->position(), 1e-3f);
    EXPECT_TRUE(Level(proxy->rotation()));
    EXPECT_EQ(fly->rig()->follow.get(), followPoint());
    EXPECT_EQ(fly->rig()->lookAt.get(), followPoint());
    EXPECT_EQ(fly->body()->bindingMode, FollowBindingMode::WorldSpace);
    EXPECT_FLOAT_EQ(fly->rig()->lens.dutch, 0.0f);

    Step(150);  // let the damping settle: the wreck sits in the middle of a level picture
    Vector3 seen = camera->WorldToViewportPoint(followPoint()->position());
    EXPECT_GT(seen.z, 5.0f);
    EXPECT_NEAR(seen.x, 0.5f, 0.02f);
    EXPECT_NEAR(seen.y, 0.5f, 0.02f);
    EXPECT_TRUE(Level(camera->transform()->rotation()));
    Vector3 fromCamera = followPoint()->position() - camera->transform()->position();
    EXPECT_GT(fromCamera.z, 0.0f);  // from behind, along the course
    EXPECT_LT(fromCamera.y, 0.0f);  // and from above
}

TEST_F(CrashFraming, WithoutDelayAndDurationTheCameraJumpsToTheNewTarget) {
    Fly(GameplayCameraFollowMode::AdvancedPlaneFollowing, 0.0f, 0.0f, true);
    CrashAt({0, 2, 40});
    Step();
    EXPECT_EQ(controller->crashFollowTransitionProxy(), nullptr);
    EXPECT_EQ(fly->rig()->follow.get(), followPoint());
    EXPECT_EQ(fly->rig()->lookAt.get(), followPoint());
    EXPECT_EQ(fly->body()->bindingMode, FollowBindingMode::WorldSpace);
}

TEST_F(CrashFraming, TheSameTargetRunsOnlyWhenLevelling) {
    Fly(GameplayCameraFollowMode::PlaneFollowing, 0.0f, 0.3f, true);
    CrashAt({0, 2, 40});
    Step();
    ASSERT_EQ(fly->rig()->follow.get(), followPoint());
    controller->SetCurrentCameraFollow(followPoint());
    EXPECT_TRUE(controller->isCrashFollowTransitionRunning());  // it levels the view
    Step(20);
    EXPECT_EQ(fly->rig()->follow.get(), followPoint());

    TearDown();
    SetUp();
    Fly(GameplayCameraFollowMode::PlaneFollowing, 0.0f, 0.3f, false);
    CrashAt({0, 2, 40});
    Step();
    // Already on the crash body and not levelling: kept, without a transition.
    EXPECT_EQ(controller->crashFollowTransitionProxy(), nullptr);
    EXPECT_EQ(fly->rig()->follow.get(), followPoint());
    controller->SetCurrentCameraFollow(followPoint());
    EXPECT_FALSE(controller->isCrashFollowTransitionRunning());
    EXPECT_EQ(fly->body()->bindingMode, FollowBindingMode::LockToTargetWithWorldUp);  // untouched
}

TEST_F(CrashFraming, FlagPoleIsFollowedWithWorldUpAfterItsDelay) {
    Fly(GameplayCameraFollowMode::PlaneFollowing, 0.2f, 0.3f, true);
    CrashAt({0, 2, 40});
    Step();
    Transform* pole = GameObject::Create("FlagPole")->transform();
    pole->SetPosition({10, 0, 60});
    pole->SetEulerAngles({0, 90, 0});
    context.flagPole = pole;
    controller->SetCurrentCameraDamping(1, 1, 1);
    controller->SetCurrentCameraFollow(pole);
    Transform* proxy = controller->crashFollowTransitionProxy();
    ASSERT_NE(proxy, nullptr);
    Vector3 start = proxy->position();
    Step(9);  // the delay: the proxy waits
    ExpectNear(proxy->position(), start, 1e-4f);
    Step(17);
    EXPECT_FALSE(controller->isCrashFollowTransitionRunning());
    EXPECT_EQ(fly->rig()->follow.get(), pole);
    EXPECT_EQ(fly->rig()->lookAt.get(), pole);
    EXPECT_EQ(fly->body()->bindingMode, FollowBindingMode::LockToTargetWithWorldUp);
    EXPECT_FLOAT_EQ(fly->body()->xDamping, 1.0f);
    // The proxy ended turned like the pole, levelled.
    EXPECT_NEAR(Vector3::Angle(proxy->forward(), Vector3::right()), 0.0f, 0.1f);
}

TEST_F(CrashFraming, BeforeTheCrashOnlyTheFollowTargetChanges) {
    Fly(GameplayCameraFollowMode::PlaneFollowing, 0.0f, 0.5f, true);
    Transform* look = fly->rig()->lookAt.get();
    Transform* other = GameObject::Create("Other")->transform();
    controller->SetCurrentCameraFollow(other);
    EXPECT_EQ(fly->rig()->follow.get(), other);
    EXPECT_EQ(fly->rig()->lookAt.get(), look);
    controller->SetCurrentCameraFollow(nullptr);  // the finish line
    EXPECT_EQ(fly->rig()->follow.get(), nullptr);
    EXPECT_EQ(controller->crashFollowTransitionProxy(), nullptr);
}

TEST_F(CrashFraming, DisablingTheControllerEndsTheTransitionAndItsProxy) {
    Fly(GameplayCameraFollowMode::AdvancedPlaneFollowing, 0.0f, 1.0f, true);
    CrashAt({0, 2, 40});
    Step();
    ASSERT_TRUE(controller->isCrashFollowTransitionRunning());
    Ref<Transform> proxy = controller->crashFollowTransitionProxy();
    controller->SetEnabled(false);
    EXPECT_FALSE(controller->isCrashFollowTransitionRunning());
    Step();
    EXPECT_EQ(proxy.get(), nullptr);
    EXPECT_EQ(fly->lookAtAim(), nullptr);  // the aim it added is gone
    Step(60);                              // nothing runs on afterwards
}

// The crash view of a chase camera without an aim of its own: it turns to the wreck while its
// lens and its distance stay what the flight had, and it never sinks into a hillside behind the
// wreck.
TEST_F(CrashFraming, AChaseCameraWithoutAimTurnsToTheWreckAndKeepsTheFlightLens) {
    Fly(GameplayCameraFollowMode::PlaneFollowing, 0.0f, 0.5f, true);
    ASSERT_EQ(fly->composer(), nullptr);
    const float chaseFov = fly->rig()->lens.fieldOfView;
    CrashAt({0, 2, 80});
    Step();
    EXPECT_EQ(controller->crashViewCamera(), fly);
    ASSERT_NE(fly->composer(), nullptr) << "an aim for the crash";
    for (int i = 0; i < 150; ++i) {
        Step();
        ASSERT_FLOAT_EQ(fly->rig()->lens.fieldOfView, chaseFov) << "frame " << i;
    }
    Vector3 seen = camera->WorldToViewportPoint(followPoint()->position());
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_NEAR(seen.x, 0.5f, 0.05f);
    EXPECT_NEAR(seen.y, GameplayCameraController::CrashViewScreenY, 0.05f);
    float distance = (followPoint()->position() - camera->transform()->position()).magnitude();
    EXPECT_NEAR(distance, Vector3(0, 20, -35).magnitude(), 1.0f);
    EXPECT_EQ(fly->body()->followOffset, Vector3(0, 20, -35));

    controller->SetEnabled(false);  // a new scene: the chase camera is itself again
    Step();
    EXPECT_EQ(fly->composer(), nullptr);
}

TEST_F(CrashFraming, TheCrashViewStaysAboveTheHillsideBehindTheWreck) {
    Fly(GameplayCameraFollowMode::PlaneFollowing, 0.0f, 0.0f, true);
    // A ridge 40 m high behind the wreck, where the chase offset would put the camera.
    GameObject* ridge = GameObject::Create("Ridge");
    ridge->transform()->SetPosition({0, 20, 30});
    ridge->AddComponent<BoxCollider>(Vector3::zero(), Vector3(200, 40, 60));
    CrashAt({0, 2, 80});
    Step();  // the frame's end notices the crash
    for (int i = 0; i < 120; ++i) {
        Step();
        Vector3 at = camera->transform()->position();
        if (at.z > 60.0f) continue;  // past the ridge: the ground is lower there
        ASSERT_GE(at.y, 40.0f + GameplayCameraController::CrashViewGroundClearance - 1e-3f) << "frame " << i;
    }
    Vector3 seen = camera->WorldToViewportPoint(followPoint()->position());
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_GT(seen.y, 0.1f);  // the wreck still in the picture
    EXPECT_LT(seen.y, 0.9f);
}

}  // namespace
}  // namespace CameraTest
