// The field of view by speed and by altitude, and the camera noise while rockets burn.

#include "CameraFixture.h"

namespace CameraTest {
namespace {

class FlightEffects : public CameraFixture {
protected:
    void Fly(std::shared_ptr<Cfg::GameplayCameraConfig> config) {
        BuildScene(std::move(config));
        MakePlane();
        controller->SetCameraTarget(plane.vehicle);
        controller->SwitchToCameraMode(CameraMode::Fly);
        Step();
        ASSERT_EQ(brain->activeVirtualCamera(), fly->rig());
        plane.vehicle->SetPhysicsMode(PhysicsMode::Flying);
    }
    float fov() const { return fly->rig()->lens.fieldOfView; }
    /// Every body of the plane at the same speed along +z (the joints then hold still).
    void Speed(float forward) {
        for (const auto& body : plane.model->GetAllRigidbodiesList())
            if (Rigidbody* rb = body.get()) rb->SetVelocity({0, 0, forward});
    }
};

TEST_F(FlightEffects, FieldOfViewWidensAboveTheSpeedThresholdByTwoPercentAStep) {
    Fly(MakeConfig());
    ASSERT_FLOAT_EQ(fov(), 60.0f);
    Speed(50.0f);  // exactly the threshold: the base field of view
    Step(10);
    EXPECT_FLOAT_EQ(fov(), 60.0f);
    Speed(50.1f);
    Step();

    EXPECT_NEAR(fov(), 60.4f, 1e-4f);  // 2 % of the gap to 80
    Step();
    EXPECT_NEAR(fov(), 60.4f + 19.6f * 0.02f, 1e-4f);
    Speed(-70.0f);  // backwards is not forward speed
    float before = fov();
    Step();
    EXPECT_NEAR(fov(), before + (60.0f - before) * 0.02f, 1e-4f);
}

TEST_F(FlightEffects, AltitudeZoomTakesOverWithItsOwnRate) {
    auto config = MakeConfig();
    auto& zoom = *ParamsOf(*config).AltitudeZoom;
    zoom.Enabled = true;
    zoom.LerpSpeed = 2.0f;
    Fly(config);
    // Lift every body of the plane together (the joints then hold still) and keep it up there,
    // so each step wants the same field of view: half-way up, 70 degrees.
    const Vector3 lift = Vector3{0, 60, 0} - plane.mainBody->position();
    for (const auto& body : plane.model->GetAllRigidbodiesList())
        if (Rigidbody* rb = body.get()) {
            rb->SetUseGravity(false);
            rb->SetPosition(rb->position() + lift);
        }
    Speed(100.0f);  // speed does not count now
    Step();
    EXPECT_NEAR(fov(), 60.4f, 1e-3f);  // 4 % of the gap per step
    float before = fov();
    Step();
    EXPECT_NEAR(fov(), before + (70.0f - before) * 0.04f, 1e-3f);

    // LerpSpeed 0 freezes the field of view while the zoom is on.
    ParamsOf(*config).AltitudeZoom->LerpSpeed = 0.0f;
    controller->ApplyConfig();
    before = fov();
    Step(20);
    EXPECT_FLOAT_EQ(fov(), before);
}

TEST_F(FlightEffects, RocketsShakeAndWidenTheLiveCameraOnlyWhileFlying) {
    Fly(MakeConfig());
    NoiseComponent* noise = fly->noise();
    controller->isBoosting = true;
    Step();
    EXPECT_EQ(noise->noiseProfile, controller->boostNoiseProfile);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.2f);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 4.0f);
    EXPECT_NEAR(fov(), 60.0f + (controller->rocketsBoostTargetFov - 60.0f) * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(controller->rocketsBoostTargetFov, 80.0f);

    controller->isBoosting = false;
    Step();
    EXPECT_EQ(noise->noiseProfile, nullptr);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);

    controller->isBoosting = true;
    Step();
    ASSERT_NE(noise->noiseProfile, nullptr);
    plane.vehicle->SetPhysicsMode(PhysicsMode::Crashed);  // the crash clears it and nothing more runs
    float before = fov();
    Step(5);
    EXPECT_EQ(noise->noiseProfile, nullptr);
    EXPECT_FLOAT_EQ(fov(), before);
}

TEST_F(FlightEffects, BadParametersAreClampedBeforeUse) {
    auto config = MakeConfig();
    auto& p = ParamsOf(*config);
    p.SpeedBaseFov = -5.0f;
    p.SpeedMaxFov = 0.5f;
    p.SpeedZoomThreshold = -3.0f;
    p.BoostNoiseAmplitude = -1.0f;
    p.VirtualCameras->RocketsBoost->FieldOfView = -20.0f;
    Fly(config);
    EXPECT_FLOAT_EQ(controller->cameraParams().SpeedBaseFov, 1.0f);
    EXPECT_FLOAT_EQ(controller->cameraParams().SpeedMaxFov, 1.0f);
    EXPECT_FLOAT_EQ(controller->cameraParams().SpeedZoomThreshold, 0.0f);
    EXPECT_FLOAT_EQ(controller->cameraParams().BoostNoiseAmplitude, 0.0f);
    EXPECT_FLOAT_EQ(controller->rocketsBoostTargetFov, 1.0f);
}

}  // namespace
}  // namespace CameraTest
