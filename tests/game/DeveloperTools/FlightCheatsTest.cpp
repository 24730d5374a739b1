// The flight cheats panel and its world arrows: lengths, the held lift arrow, smoothing, the mode
// of each physics mode, the telemetry texts and the stored pull.

#include <gtest/gtest.h>

#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/UI/Canvases/FlightCheats/FlightCheatsCanvas.h"
#include "Game/UI/Canvases/FlightCheats/FlightTelemetryVectors.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

namespace DeveloperToolsTest {
namespace {

using Engine::Vector3;
using Game::Features::PlaneFlight::PlaneFlightController;
using Game::Features::PlaneFlight::PlaneVehicle;
using Game::UI::Canvases::FlightCheats::CheatsMode;
using Game::UI::Canvases::FlightCheats::FlightCheatsCanvas;
using Game::UI::Canvases::FlightCheats::FlightTelemetryVectors;

TEST(FlightTelemetryVectors, ForcesAreScaledAndCappedAtTheLimit) {
    FlightTelemetryVectors defaults;
    // 50000 becomes 10 with the default drag scale, a factor of 0.0002, and is then cut to 6. The
    // cut shortens the arrow without turning it, so z is -6.
    const Vector3 drag =
        FlightTelemetryVectors::ScaleVector({0, 0, -50000}, defaults.dragForceScale, defaults.dragMaxLength);
    EXPECT_FLOAT_EQ(drag.magnitude(), 6.0f) << "10 before the limit";
    EXPECT_FLOAT_EQ(drag.z, -6.0f);
    // A limit of 0 switches the cap off; taken as a length it would shrink the arrow to nothing.
    const Vector3 free = FlightTelemetryVectors::ScaleVector({0, 0, -50000}, defaults.dragForceScale, 0.0f);
    EXPECT_FLOAT_EQ(free.magnitude(), 10.0f) << "no limit at 0";
    const Vector3 speed =
        FlightTelemetryVectors::ScaleVector({0, 0, 40}, defaults.velocityScale, defaults.velocityMaxLength);
    // 40 times the default velocity scale of 0.05 gives 2, which the velocity limit leaves alone.
    EXPECT_FLOAT_EQ(speed.z, 2.0f);
}

TEST(FlightTelemetryVectors, ALiftReversalIsHeldAtSmallLiftCoefficientsOnly) {
    const Vector3 previous{0, 2, 0};
    const Vector3 flipped{0, -3, 0};
    struct Case {
        float liftCoefficient;
        Vector3 expected;
    };
    // The previous arrow points up and the new one down. While the size of the coefficient is
    // under 0.25, whatever its sign, the new arrow is turned back to the old side but keeps its
    // new length, so -3 becomes 3 and not the earlier 2. The bound itself no longer counts as
    // small: at exactly 0.25 the flip is shown.
    const Case cases[] = {{0.1f, {0, 3, 0}}, {-0.1f, {0, 3, 0}}, {0.3f, {0, -3, 0}}, {0.25f, {0, -3, 0}}};
    for (const Case& c : cases) {
        const Vector3 v =
            FlightTelemetryVectors::StabilizeLift(flipped, previous, c.liftCoefficient, 0.25f, 0.01f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << "Cl " << c.liftCoefficient;
    }
    // The same side, or vectors too short to tell, pass as they are.
    EXPECT_FLOAT_EQ(FlightTelemetryVectors::StabilizeLift({0, 1, 0}, previous, 0.0f, 0.25f, 0.01f).y, 1.0f);
    // The previous arrow is 0.005 long, under the minimum of 0.01, so it has no side to hold on to
    // and the flip passes even at coefficient 0.
    EXPECT_FLOAT_EQ(FlightTelemetryVectors::StabilizeLift(flipped, {0, 0.005f, 0}, 0.0f, 0.25f, 0.01f).y,
                    -3.0f);
}

TEST(FlightTelemetryVectors, SmoothingApproachesTheTargetAndZeroRateJumps) {
    const Vector3 target{10, 0, 0};
    const Vector3 first = FlightTelemetryVectors::Smooth({}, target, 18.0f, 1.0f / 60.0f);
    // The share of the way covered in one step is 1 - exp(-rate * time). Here rate * time is 18 /
    // 60 = 0.3, so the first step covers about 0.259 of the way and lands near 2.59. With this
    // form, two half steps end where one full step does, so the frame rate does not change the
    // motion.
    EXPECT_NEAR(first.x, 10.0f * (1.0f - std::exp(-18.0f / 60.0f)), 1e-4f);
    // The formula alone would give 1 - exp(0) = 0 and the arrow would never move, so a rate of
    // zero is treated as no smoothing.
    EXPECT_FLOAT_EQ(FlightTelemetryVectors::Smooth({}, target, 0.0f, 1.0f / 60.0f).x, 10.0f);
}

class FlightCheatsCanvasTest : public ::testing::Test {
protected:
    // The frame loop and the stored preferences are static. A pull value left by another test
    // would become the slider's starting value here.
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::PlayerPrefs::Reset();
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::PlayerPrefs::Reset();
    }
};

TEST_F(FlightCheatsCanvasTest, TheModeFollowsThePlanesPhysicsMode) {
    auto* go = Engine::GameObject::Create("Plane");
    auto* plane = go->AddComponent<PlaneVehicle>();
    auto* controller = go->AddComponent<PlaneFlightController>();
    using M = PlaneVehicle::PhysicsMode;
    // The six physics modes fold into three panel modes: held on the slingshot or being dragged is
    // before launch, launched or flying is in flight, and no mode or a crash leaves nothing to
    // control.
    const std::pair<M, CheatsMode> cases[] = {
        {M::None, CheatsMode::Unavailable},   {M::Attached, CheatsMode::PreLaunch},
        {M::Dragging, CheatsMode::PreLaunch}, {M::Launched, CheatsMode::InFlight},
        {M::Flying, CheatsMode::InFlight},    {M::Crashed, CheatsMode::Unavailable}};
    for (const auto& [mode, expected] : cases) {
        // The mode is written directly, so the mapping is checked without flying the plane.
        plane->physicsMode = mode;
        EXPECT_EQ(FlightCheatsCanvas::ModeOf(plane, controller), expected) << static_cast<int>(mode);
    }
    EXPECT_EQ(FlightCheatsCanvas::ModeOf(plane, nullptr), CheatsMode::Unavailable);
    EXPECT_EQ(FlightCheatsCanvas::ModeOf(nullptr, controller), CheatsMode::Unavailable);
}

TEST_F(FlightCheatsCanvasTest, TelemetryTextsWithAndWithoutASnapshot) {
    // Without a snapshot the lines keep their labels and show a dash, so the list can be read by
    // position either way.
    const std::vector<std::string> none = FlightCheatsCanvas::TelemetryTexts(nullptr);
    EXPECT_EQ(none.front(), "Altitude: -");
    EXPECT_EQ(none.back(), "Stalling: -");
    FlightTelemetryVectors::TelemetrySnapshot s;
    s.Altitude = 12.345f;
    s.Velocity = {1, 2, 3};
    // Set by hand to the length of the velocity above, the square root of 1 + 4 + 9.
    s.Speed = 3.7417f;
    s.AngleOfAttackDegrees = 4.5f;
    s.LiftCoefficient = 0.1234f;
    s.IsStalling = true;
    const std::vector<std::string> texts = FlightCheatsCanvas::TelemetryTexts(&s);
    // The float nearest to 12.345 lies slightly above it, so two decimals round up to 12.35.
    EXPECT_EQ(texts[0], "Altitude: 12.35");
    EXPECT_EQ(texts[1], "Velocity: 1.00, 2.00, 3.00 (3.74)");
    EXPECT_EQ(texts[2], "AoA: 4.50 deg");
    // The lift coefficient is shown with three decimals where the other numbers checked here have
    // two.
    EXPECT_EQ(texts[3], "Lift C: 0.123");
    EXPECT_EQ(texts[7], "Stalling: True");
}

TEST_F(FlightCheatsCanvasTest, ThePullSliderKeepsItsValueAcrossRuns) {
    auto make = [] {
        auto* go = Engine::GameObject::Create("Cheats");
        go->AddComponent<Engine::UI::RectTransform>();
        // The object stays off while the slider and the text are attached and is switched on last,
        // so the panel's start-up finds both. Added to an active object, the panel could start
        // with empty fields.
        go->SetActive(false);
        auto* cheats = go->AddComponent<FlightCheatsCanvas>();
        auto* sliderObject = Engine::GameObject::Create("Slider", go->transform());
        sliderObject->AddComponent<Engine::UI::RectTransform>();
        cheats->pullSlider = sliderObject->AddComponent<Engine::UI::Slider>();
        auto* textObject = Engine::GameObject::Create("Value", go->transform());
        textObject->AddComponent<Engine::UI::RectTransform>();
        cheats->pullValueText = textObject->AddComponent<Engine::UI::Text>();
        go->SetActive(true);
        return cheats;
    };
    FlightCheatsCanvas* first = make();
    // Nothing is stored yet, so this is the default pull. No frame has run since make(), so the
    // value is set on activation.
    EXPECT_FLOAT_EQ(first->pullSlider->value(), 1.0f);
    first->pullSlider->SetValue(0.5f);
    // Moving the slider updates the text at once, again without a frame in between.
    EXPECT_EQ(first->pullValueText->text(), "0.50");
    Engine::Object::Destroy(first->gameObject());
    // Runs a frame after Destroy, so the first panel is gone before the second one is made.
    Engine::FrameLoop::Tick(1.0 / 60.0);
    FlightCheatsCanvas* second = make();
    // The second panel has a slider of its own, so 0.5 can reach it through the stored value but
    // not from the first slider.
    EXPECT_FLOAT_EQ(second->pullSlider->value(), 0.5f);
    EXPECT_FALSE(second->autoLaunchButton) << "no button: the launch section stays off without a plane";
}

}  // namespace
}  // namespace DeveloperToolsTest
