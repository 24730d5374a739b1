// The level's camera rig with the built-in configuration frames the plane in every view: on the
// upgrade screen, on the slingshot, in the tier-upgrade show and in flight.

#include "CameraFixture.h"
#include "Game/Content/Cameras/GameplayCameraRigBuilder.h"

namespace CameraTest {
namespace {

using Game::Content::Cameras::GameplayCameraRig;
using Game::Content::Cameras::GameplayCameraRigBuilder;

struct Framing {
    Vector2 centre;
    /// Share of the picture's width the wingspan covers.
    float width = 0.0f;
    bool allInside = true;
};

class RigFraming : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        builtIn.Initialize();  // the configurations under content/Configs
        ContainerBuilder builder;
        builder.RegisterInstance(builtIn).As<Game::Managers::RemoteConfigs::IRemoteConfigsManager>();
        builder.RegisterInstance(context).As<Game::Features::GameplayCamera::Seams::IGameplayCameraContext>();
        resolver = builder.Build();
        injector = std::make_unique<Game::Core::DI::SceneInjector>(*resolver);
        injector->Initialize();

        launchPoint = GameObject::Create("LaunchPoint")->transform();
        launchPoint->SetPosition({4, 2, 30});
        MakePlane();
        plane.root->transform()->SetPosition(launchPoint->position());
        for (const auto& body : plane.model->GetAllRigidbodiesList()) body->SetIsKinematic(true);
        rig = GameplayCameraRigBuilder::Build(launchPoint);
        rig.controller->SetCameraTarget(plane.vehicle);
        Step();
    }
    /// Where the plane's wing tips, nose and tail appear.
    Framing Measure() const {
        Framing f;
        Transform* body = plane.mainBody->transform();
        Vector3 points[] = {body->TransformPoint({-3.4f, 0, 0.2f}), body->TransformPoint({3.4f, 0, 0.2f}),
                            body->TransformPoint({0, 0, 1.5f}), body->TransformPoint({0, 0.9f, -1.5f})};
        Vector3 left = rig.camera->WorldToViewportPoint(points[0]);
        Vector3 right = rig.camera->WorldToViewportPoint(points[1]);
        for (const Vector3& p : points) {
            Vector3 v = rig.camera->WorldToViewportPoint(p);
            if (v.z <= 0.0f || v.x < 0.05f || v.x > 0.95f || v.y < 0.05f || v.y > 0.95f) f.allInside = false;
        }
        Vector3 c = rig.camera->WorldToViewportPoint(body->position());
        f.centre = {c.x, c.y};
        f.width = Mathf::Abs(right.x - left.x);
        return f;
    }
    void Show(CameraMode mode) {
        rig.controller->SwitchToCameraMode(mode);
        Step(60);  // past the one-second blend
    }

    Game::Managers::RemoteConfigs::RemoteConfigsManager builtIn;
    Transform* launchPoint = nullptr;
    GameplayCameraRig rig;
};

TEST_F(RigFraming, UpgradeViewShowsThePlaneAboveTheCards) {
    Step(5);  // the scene's own camera shows before any switch
    EXPECT_EQ(rig.brain->activeVirtualCamera(), rig.upgrade->rig());
    Show(CameraMode::Upgrade);
    Framing f = Measure();
    EXPECT_TRUE(f.allInside);
    EXPECT_NEAR(f.centre.x, 0.5f, 0.12f);
    EXPECT_GT(f.centre.y, 0.5f);  // the upgrade cards sit in the lower part
    EXPECT_LT(f.centre.y, 0.75f);
    EXPECT_GT(f.width, 0.3f);
}

TEST_F(RigFraming, SlingshotViewLooksDownTheCourseOverThePlane) {
    Show(CameraMode::Slingshot);
    Framing f = Measure();
    EXPECT_TRUE(f.allInside);
    EXPECT_NEAR(f.centre.x, 0.5f, 0.02f);
    EXPECT_GT(f.centre.y, 0.25f);
    EXPECT_LT(f.centre.y, 0.5f);  // room above for the course ahead
    EXPECT_GT(f.width, 0.4f);
    EXPECT_GT(rig.camera->transform()->forward().z, 0.9f);
}

TEST_F(RigFraming, TierUpgradeShowFacesThePlane) {
    Show(CameraMode::SlingshotTierUpgrade);
    Framing f = Measure();
    EXPECT_TRUE(f.allInside);
    EXPECT_NEAR(f.centre.x, 0.5f, 0.02f);
    EXPECT_LT(rig.camera->transform()->forward().z, -0.9f);  // from ahead, looking back
}

TEST_F(RigFraming, ChaseViewKeepsTheFlyingPlaneInTheLowerMiddle) {
    Show(CameraMode::Slingshot);
    plane.vehicle->SetPhysicsMode(PhysicsMode::Launched);
    rig.controller->SwitchToCameraMode(CameraMode::Fly);
    plane.vehicle->SetPhysicsMode(PhysicsMode::Flying);
    const float speed = 40.0f;
    for (int i = 1; i <= 200; ++i) {  // four seconds down the course, climbing a little
        Vector3 step{0.0f, 0.1f, speed * 0.02f};
        for (const auto& body : plane.model->GetAllRigidbodiesList())
            if (Rigidbody* rb = body.get()) rb->SetPosition(rb->position() + step);
        Step();
        if (i > 60) {  // after the blend from the slingshot view
            Framing f = Measure();
            ASSERT_TRUE(f.allInside) << i;
            ASSERT_NEAR(f.centre.x, 0.5f, 0.05f) << i;
            ASSERT_GT(f.centre.y, 0.3f) << i;
            ASSERT_LT(f.centre.y, 0.5f) << i;
        }
    }
    Framing f = Measure();
    EXPECT_GT(f.width, 0.35f);
    EXPECT_LT(f.width, 0.8f);
    EXPECT_NEAR(rig.camera->fieldOfView, 60.0f, 1e-3f);  // 40 m/s is below the zoom threshold
}

}  // namespace
}  // namespace CameraTest
