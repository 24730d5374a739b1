// The flight model's formulas, checked on real Bullet bodies: lift and drag for a speed and an
// angle of attack, the sum over wing bodies, the stall rule and its lift clamp.

#include <cmath>

#include "FlightFixture.h"

using namespace Engine;
using namespace FlightTest;
using Game::Content::Planes::PlaneParts;
using Game::Content::Planes::PlanePartSettings;
using Game::Content::Planes::PlaneTemplateBuilder;
using Game::Content::Planes::PlaneTemplateSettings;
using Game::Features::PlaneFlight::PlaneFlightController;

namespace {

class FlightModelTest : public FlightFixture {
protected:
    /// A plane whose only parts are `wings` wing bodies, lift and drag multipliers 0.1, the
    /// controller's own defaults otherwise, no gravity, moving at velocity.
    PlaneParts FlyingPlane(int wings, Vector3 velocity) {
        Physics::SetGravity(Vector3::zero());
        PlaneTemplateSettings settings;
        settings.parts.clear();
        for (int i = 0; i < wings; ++i)
            settings.parts.push_back({"Wing" + std::to_string(i),
                                      {2.0f + 3.2f * static_cast<float>(i), 0.0f, 0.0f},
                                      {3.0f, 0.12f, 1.0f},
                                      1.0f,
                                      true,
                                      false});
        PlaneParts plane = PlaneTemplateBuilder::Build(settings);
        plane.controller->liftMult = 0.1f;
        plane.controller->dragMult = 0.1f;
        Step();  // bodies and joints join the world
        SetVelocity(plane.model, velocity);
        plane.controller->SetEnabled(true);
        return plane;
    }

    /// The net external force on the plane over the next step, from its change of momentum.
    Vector3 ForceOverOneStep(const PlaneParts& plane) {
        Vector3 before = Momentum(plane.model);
        Step();
        return (Momentum(plane.model) - before) / 0.02f;
    }
};

TEST_F(FlightModelTest, LiftAndDragOfOneWingAtTwentyMetresPerSecondMatchTheFormulas) {
    // Heading +z at 20 m/s: the reference (offset -5) is 5 degrees above the path, alpha = +5,
    // Cl = 0.9 sin 30 = 0.45, Cd = 1 - cos 10; L = 0.45 * 400 * 0.1, D = 0.0152 * 400 * 0.1.
    PlaneParts plane = FlyingPlane(1, {0, 0, 20});
    PlaneFlightController::TelemetrySnapshot t = plane.controller->GetTelemetrySnapshot();
    EXPECT_NEAR(t.AngleOfAttackDegrees, 5.0f, 1e-3f);
    EXPECT_NEAR(t.LiftCoefficient, 0.45f, 1e-5f);
    EXPECT_NEAR(t.DragCoefficient, 1.0f - std::cos(10.0f * Mathf::Deg2Rad), 1e-5f);
    EXPECT_FALSE(t.IsStalling);

    Vector3 force = ForceOverOneStep(plane);
    EXPECT_NEAR(force.x, 0.0f, 1e-3f);
    EXPECT_NEAR(force.y, 18.0f, 2e-3f);
    EXPECT_NEAR(force.z, -0.6077f, 2e-3f);
}

TEST_F(FlightModelTest, WithoutIndividualPartsTheMainBodyTakesTheForceOncePerWingBody) {
    PlaneParts plane = FlyingPlane(3, {0, 0, 20});
    Vector3 force = ForceOverOneStep(plane);
    EXPECT_NEAR(force.y, 3.0f * 18.0f, 6e-3f);
    EXPECT_NEAR(force.z, 3.0f * -0.6077f, 6e-3f);
}

TEST_F(FlightModelTest, APlaneWithoutWingBodiesGetsNoLiftOrDragAndSaysSo) {
    LogCapture log;
    PlaneParts plane = FlyingPlane(0, {0, 0, 20});
    Vector3 force = ForceOverOneStep(plane);
    EXPECT_EQ(force, Vector3::zero());
    EXPECT_TRUE(log.Contains(LogType::Warning, "no wing bodies"));
    EXPECT_EQ(plane.vehicle->physicsMode, Game::Features::PlaneFlight::PlaneVehicle::PhysicsMode::Flying);
}

TEST_F(FlightModelTest, StallingClampsTheLiftToItsLimit) {
    // Falling fast and barely moving along the nose: forward 4 < 5, total above 10.
    PlaneParts plane = FlyingPlane(1, {0, -30, 4});
    plane.controller->liftMult = 5.0f;
    PlaneFlightController::TelemetrySnapshot t = plane.controller->GetTelemetrySnapshot();
    ASSERT_TRUE(t.IsStalling);
    EXPECT_NEAR(t.LiftForce.magnitude(), 100.0f, 1e-3f);
    Vector3 force = ForceOverOneStep(plane);
    Vector3 expected = t.LiftForce + t.DragForce;
    EXPECT_NEAR(force.y, expected.y, 0.05f);
    EXPECT_NEAR(force.z, expected.z, 0.05f);
}

// ---- the coefficients and the stall rule as functions ---------------------------------------------

struct LiftCase {
    float alphaDegrees;
    float retention;
    float expected;
};

class LiftCoefficientTest : public FlightFixture, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftCoefficientTest, FollowsTheBandsAndThePostStallRetention) {
    GameObject* go = GameObject::Create("Controller");
    auto* c = go->AddComponent<PlaneFlightController>();
    c->liftPostStallLiftRetention = GetParam().retention;
    float alpha = GetParam().alphaDegrees * 0.017453292f;
    EXPECT_NEAR(c->ComputeLiftCoefficient(alpha), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, LiftCoefficientTest,
    ::testing::Values(LiftCase{0.0f, 1.0f, 0.0f},
                      // The band edge itself is outside the band (strict comparison).
                      LiftCase{22.5f, 1.0f, std::sin(45.0f * 0.017453292f)},
                      LiftCase{-10.0f, 1.0f, 0.9f * std::sin(-60.0f * 0.017453292f)},
                      LiftCase{10.0f, 0.2f, 0.9f * std::sin(60.0f * 0.017453292f)},
                      // Just past the onset (16.875): t = 0.125 / 50.625.
                      LiftCase{17.0f, 0.2f,
                               0.9f * std::sin(102.0f * 0.017453292f) * (1.0f - 0.8f * 0.125f / 50.625f)},
                      // Past the full point (67.5): multiplied by the retention.
                      LiftCase{70.0f, 0.2f, std::sin(140.0f * 0.017453292f) * 0.2f},
                      // Retention above 1 is clamped to 1.
                      LiftCase{70.0f, 3.0f, std::sin(140.0f * 0.017453292f)},
                      // Within 22.5 of flying backwards: the low band again.
                      LiftCase{170.0f, 1.0f, 0.9f * std::sin(6.0f * 170.0f * 0.017453292f) * 1.0f}));

TEST_F(FlightFixture, DragCoefficientNeverGoesNegativeAndIgnoresNegativeWeights) {
    GameObject* go = GameObject::Create("Controller");
    auto* c = go->AddComponent<PlaneFlightController>();
    c->dragBaseCoefficient = -1.0f;
    c->dragInducedLiftSquaredMultiplier = -1.0f;
    EXPECT_FLOAT_EQ(c->ComputeDragCoefficient(0.0f, 0.5f), 0.0f);
    c->dragBaseCoefficient = 0.05f;
    c->dragInducedLiftSquaredMultiplier = 0.1f;
    float alpha = 0.2f;
    EXPECT_NEAR(c->ComputeDragCoefficient(alpha, 0.5f), 0.05f + (1.0f - std::cos(0.4f)) + 0.1f * 0.25f,
                1e-6f);
    c->dragDefaultMultiplier = -5.0f;
    EXPECT_FLOAT_EQ(c->ComputeDragCoefficient(alpha, 0.0f), 0.0f);
}

TEST_F(FlightFixture, StallNeedsLowForwardSpeedAndATotalSpeedAboveTheThreshold) {
    GameObject* go = GameObject::Create("Controller");
    auto* c = go->AddComponent<PlaneFlightController>();
    Vector3 forward = Vector3::forward();
    auto velocity = [](float along, float total) {
        return Vector3{0.0f, -std::sqrt(total * total - along * along), along};
    };
    EXPECT_TRUE(c->IsStalling(velocity(4.9f, 10.1f), forward));
    EXPECT_FALSE(c->IsStalling(velocity(4.9f, 10.0f), forward));
    EXPECT_FALSE(c->IsStalling(velocity(5.0f, 30.0f), forward));
    EXPECT_FALSE(c->IsStalling(Vector3::zero(), forward));
}

TEST_F(FlightFixture, AngleOfAttackIsPositiveWhenThePathRunsBelowTheReference) {
    GameObject* go = GameObject::Create("Controller");
    auto* c = go->AddComponent<PlaneFlightController>();
    Vector3 f = Vector3::forward(), r = Vector3::right();
    EXPECT_NEAR(c->ComputeAngleOfAttack({0, 0, 20}, f, r) * 57.29578f, 5.0f, 1e-3f);
    EXPECT_NEAR(c->ComputeAngleOfAttack({0, -20, 20}, f, r) * 57.29578f, 50.0f, 1e-3f);
    EXPECT_NEAR(c->ComputeAngleOfAttack({0, 20, 20}, f, r) * 57.29578f, -40.0f, 1e-3f);
    EXPECT_EQ(c->ComputeAngleOfAttack({0, 0, 0.005f}, f, r), 0.0f);
}

}  // namespace
