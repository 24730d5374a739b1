// Joystick steering on real bodies: the signs of pitch and roll per the world frame (x right, y up,
// z forward), in the free and the fixed rotation modes, the sideways mode, and the stabilisation
// that levels the plane and gives way to the player.

#include <cmath>

#include "FlightFixture.h"
#include "Game/Signals/PlaneInitialStabilizationFinishedSignal.h"

using namespace Engine;
using namespace FlightTest;
using Game::Content::Planes::PlaneParts;
using Game::Content::Planes::PlaneTemplateBuilder;
using Game::Content::Planes::PlaneTemplateSettings;
using Game::Features::PlaneFlight::PlaneFlightController;

namespace {

// The bool parameter is the controller's fixedRotation, so each TEST_P runs once in the free and
// once in the fixed mode with the same expectations.
class SteeringTest : public FlightFixture, public ::testing::WithParamInterface<bool> {
protected:
    /// A plane cruising along +z without gravity, lift or drag, so only the steering turns it.
    PlaneParts Cruising(bool fixedRotation) {
        Physics::SetGravity(Vector3::zero());
        PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
        // The rotation mode and turn rates are in place before the controller is enabled, so they
        // apply from its first step.
        plane.controller->fixedRotation = fixedRotation;
        plane.controller->xRotSpeed = 90.0f;
        plane.controller->zRotSpeed = 90.0f;
        Step();
        SetVelocity(plane.model, {0, 0, 30});
        plane.controller->SetEnabled(true);
        return plane;
    }
    // Uses the world height of the wing, so the bank is judged by where the parts really are and
    // not just by the controller's own roll value.
    static float WingHeight(const PlaneParts& plane, const char* wing) {
        return plane.Part(wing)->transform()->position().y;
    }
};

TEST_P(SteeringTest, StickUpPutsTheNoseDownAndStickDownRaisesIt) {
    PlaneParts plane = Cruising(GetParam());
    SetInput(plane, {0, 1});
    Step(10);  // 10 steps of 0.02 s at 90 degrees per second: 18 degrees
    EXPECT_NEAR(plane.controller->GetCurrentPitchDegrees(), -18.0f, 0.5f);
    // Checks the nose direction independently of the pitch reading, so a wrong sign in the reading
    // cannot hide a wrong turn.
    EXPECT_LT((plane.mainBody->rotation() * Vector3::forward()).y, 0.0f);
    SetInput(plane, {0, -1});
    // Twice the steps, because the plane first has to undo the 18 degrees: -18 + 20 * 0.02 * 90 =
    // 18.
    Step(20);
    EXPECT_NEAR(plane.controller->GetCurrentPitchDegrees(), 18.0f, 0.5f);
    EXPECT_NEAR(plane.controller->GetCurrentRollDegrees(), 0.0f, 0.5f);
}

TEST_P(SteeringTest, StickRightLowersTheRightWingAndStickLeftTheLeftOne) {
    PlaneParts plane = Cruising(GetParam());
    SetInput(plane, {1, 0});
    Step(10);
    // A negative roll means that the right wing is low. The wing heights below confirm the sign on
    // the real parts.
    EXPECT_NEAR(plane.controller->GetCurrentRollDegrees(), -18.0f, 0.5f);
    EXPECT_LT(WingHeight(plane, "WingRight"), WingHeight(plane, "WingLeft") - 0.5f);
    SetInput(plane, {-1, 0});
    Step(20);
    EXPECT_NEAR(plane.controller->GetCurrentRollDegrees(), 18.0f, 0.5f);
    EXPECT_GT(WingHeight(plane, "WingRight"), WingHeight(plane, "WingLeft") + 0.5f);
}

TEST_P(SteeringTest, ABankedPlaneTurnsToTheSideOfItsLowWing) {
    for (float x : {1.0f, -1.0f}) {
        // Each side starts from a fresh scene, so the first plane cannot influence the second. The
        // event subscriber has to be started again after the reset.
        FrameLoop::Reset();
        StartEventSubscriber();
        PlaneParts plane = Cruising(GetParam());
        // Cruising leaves lift out, but a banked plane turns only because its lift leans to the
        // side, so this test needs some.
        plane.controller->liftMult = 0.05f;
        SetInput(plane, {x, 0});
        Step(15);  // bank 27 degrees
        // The stick is released for a full second of flight, so the sideways motion has to come
        // from the bank and not from continued steering.
        SetInput(plane, {0, 0});
        Step(50);
        float sideways = plane.mainBody->velocity().x;
        // Multiplying by the stick sign lets one check serve both sides: a speed of -3 with the
        // stick at -1 gives 3.
        EXPECT_GT(sideways * x, 0.5f) << "stick " << x;
        EXPECT_GT(plane.mainBody->position().x * x, 0.5f) << "stick " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(RotationModes, SteeringTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fixed" : "Free"; });

TEST_F(FlightFixture, TheFixedModeHoldsTheAttitudeWithoutInputAndTheFreeModeLeavesItToPhysics) {
    Physics::SetGravity(Vector3::zero());
    PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
    plane.controller->fixedRotation = true;
    Step();
    plane.controller->SetEnabled(true);
    Step();
    // A spin of 1 radian per second would turn the plane by about 5.7 degrees in the five steps
    // below. The fixed mode has to remove the spin and keep the rotation unchanged.
    plane.mainBody->SetAngularVelocity({1, 0, 0});
    Quaternion before = plane.mainBody->rotation();
    Step(5);
    EXPECT_TRUE(plane.mainBody->rotation() == before);
    EXPECT_EQ(plane.mainBody->angularVelocity(), Vector3::zero());

    // The mode is switched while the controller runs, and the same spin is given again because the
    // fixed mode has zeroed the first one. The limit of 2 degrees leaves a margin below the
    // expected 5.7.
    plane.controller->fixedRotation = false;
    plane.mainBody->SetAngularVelocity({1, 0, 0});
    Step(5);
    EXPECT_GT(Quaternion::Angle(plane.mainBody->rotation(), before), 2.0f);
}

TEST_F(FlightFixture, SidewaysModeMovesThePlaneAlongXAndBanksItTowardsTheTargetRoll) {
    Physics::SetGravity(Vector3::zero());
    PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
    plane.controller->useXAxisMovementInsteadOfTurning = true;
    plane.controller->xAxisMovementSpeed = 20.0f;
    // At this acceleration the full speed of 20 takes 0.2 s, and the roll of 25 degrees at 120 per
    // second about 0.21 s. The first 30 steps last 0.6 s and cover both.
    plane.controller->xAxisMovementAcceleration = 100.0f;
    plane.controller->xAxisMovementRollMaxAngle = 25.0f;
    plane.controller->xAxisMovementRollChangeSpeed = 120.0f;
    Step();
    SetVelocity(plane.model, {0, 0, 30});
    plane.controller->SetEnabled(true);
    SetInput(plane, {1, 0});
    Step(30);
    EXPECT_GT(plane.mainBody->velocity().x, 15.0f);
    EXPECT_NEAR(plane.controller->GetCurrentRollDegrees(), -25.0f, 1.0f);
    SetInput(plane, {-1, 0});
    // The reversal spans twice the range: 40 in speed takes 0.4 s and 50 degrees of roll about
    // 0.42 s, well within 60 steps.
    Step(60);
    EXPECT_LT(plane.mainBody->velocity().x, -15.0f);
    EXPECT_NEAR(plane.controller->GetCurrentRollDegrees(), 25.0f, 1.0f);
}

// ---- stabilisation -----------------------------------------------------------------------------------

class StabilizationTest : public FlightFixture {
protected:
    // Puts the plane into the given attitude and only then enables the controller. Enabling
    // decides whether a stabilisation starts, so the attitude, duration and target pitch must be
    // set before it.
    PlaneParts Launched(Quaternion attitude) {
        Physics::SetGravity(Vector3::zero());
        PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
        plane.controller->stabilizationDuration = 0.5f;
        plane.controller->stabilizationTargetPitchDegrees = 10.0f;
        plane.controller->stabilizationLevelWings = true;
        plane.controller->xRotSpeed = 90.0f;
        plane.root->transform()->SetRotation(attitude);
        Step();
        plane.controller->SetEnabled(true);
        return plane;
    }
    void SetUp() override {
        FlightFixture::SetUp();
        // Counts the signals through the global hub; the tests use the count to tell a completed
        // stabilisation from one that was cut short or never began.
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneInitialStabilizationFinishedSignal>()
            .AddListener(nullptr, [this] { ++finished; });
    }
    int finished = 0;
};

TEST_F(StabilizationTest, TurnsToTheTargetPitchLevelsTheWingsAndSignalsOnce) {
    // A positive x angle points the nose down, so the pitch reads -20 here and has to rise by 30
    // degrees to the target of 10.
    PlaneParts plane = Launched(Quaternion::Euler(20.0f, 0.0f, -30.0f));  // nose down 20, banked
    EXPECT_TRUE(plane.controller->isStabilizing());
    // The stabilisation takes 0.5 s, or 25 steps. The five extra ones would reveal a signal that
    // is sent again after the end.
    Step(30);
    EXPECT_FALSE(plane.controller->isStabilizing());
    EXPECT_NEAR(plane.controller->GetCurrentPitchDegrees(), 10.0f, 0.1f);
    EXPECT_NEAR(plane.controller->GetCurrentRollDegrees(), 0.0f, 0.1f);
    EXPECT_EQ(finished, 1);
}

TEST_F(StabilizationTest, InputCutsItShortWithoutTheSignal) {
    PlaneParts plane = Launched(Quaternion::Euler(20.0f, 0.0f, 0.0f));
    // Five of the 25 steps pass first, so the input arrives while the plane is still turning.
    Step(5);
    SetInput(plane, {0, -1});
    Step();
    EXPECT_FALSE(plane.controller->isStabilizing());
    // Longer than the 20 steps that were left, so a stabilisation still running in secret would
    // have sent its signal by now.
    Step(30);
    EXPECT_EQ(finished, 0);
}

TEST_F(StabilizationTest, NoneRunsWhenThePitchIsAlreadyOnTarget) {
    // Minus 10 around x is nose up by 10, exactly the target, and the wings are level too. There
    // is nothing to correct, so neither a run nor a signal follows.
    PlaneParts plane = Launched(Quaternion::Euler(-10.0f, 0.0f, 0.0f));
    EXPECT_FALSE(plane.controller->isStabilizing());
    Step(30);
    EXPECT_EQ(finished, 0);
}

}  // namespace
