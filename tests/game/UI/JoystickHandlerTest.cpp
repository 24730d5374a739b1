// The steering joystick: input from a touch (per-axis radius, dead zone, clamp), the knob, the
// press/drag/release sequence with its events, and the floating variant of the plane template
// driven by the mouse as touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Game/Content/Planes/PlaneTemplateBuilder.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Signals/JoystickInteractedSignal.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandlerBehavior.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickTouchArea.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Input.h"
#include "engine/Physics/LayerMask.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

using namespace Engine;
using Game::UI::Handlers::JoystickHandler::JoystickHandler;
using Game::UI::Handlers::JoystickHandler::PointerEvent;
using Game::UI::Others::Joystick;

namespace {

// One row of the table below. The touch is an offset in screen pixels while the radius is in
// canvas units; the two agree here because the test passes a canvas scale of 1.
struct InputCase {
    // Becomes part of the generated test's name, so it has to be unique in the table and made of
    // letters and digits, without spaces.
    const char* name;
    Vector2 touch;   // pixels from the centre
    Vector2 radius;  // canvas units
    float deadZone;
    Vector2 expected;
};

class JoystickInputTest : public ::testing::TestWithParam<InputCase> {};

// The centre lies away from the origin, so the result is right only if the touch is measured
// relative to it. For the row "LeftAndDown", (450, 270) minus (500, 300) gives (-50, -30), and
// dividing by 100 gives (-0.5, -0.3).
TEST_P(JoystickInputTest, NormalisesPerAxisThenAppliesTheDeadZoneAndTheClamp) {
    const InputCase& c = GetParam();
    Vector2 center{500, 300};
    Vector2 input = JoystickHandler::ComputeInput(center + c.touch, center, c.radius, 1.0f, c.deadZone);
    EXPECT_NEAR(input.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(input.y, c.expected.y, 1e-5f) << c.name;
}

// Stands for a broken touch coordinate. Comparisons with NaN are false, so a plain "shorter than
// the dead zone" test would let it through; the expected input is zero on both axes, including the
// one whose coordinate was valid.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each offset is divided by its own axis radius, then the length is compared with the dead zone
// and clamped to 1. The diagonal (1, 1) has length 1.414 and becomes (0.707, 0.707), while the
// oval's upward 100 / 50 = 2 becomes 1. Past the dead zone the value is not rescaled: 0.25 with a
// dead zone of 0.2 stays 0.25. A radius of zero yields no input instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Touches, JoystickInputTest,
    ::testing::Values(InputCase{"Centre", {0, 0}, {100, 100}, 0.2f, {0, 0}},
                      // A length equal to the dead zone is no input, even for a dead zone of 0.
                      InputCase{"CentreNoDeadZone", {0, 0}, {100, 100}, 0.0f, {0, 0}},
                      InputCase{"JustOutsideTheDeadZone", {0, 25}, {100, 100}, 0.2f, {0, 0.25f}},
                      InputCase{"OnTheDeadZone", {0, 20}, {100, 100}, 0.2f, {0, 0}},
                      InputCase{"ThreeRadiiRight", {300, 0}, {100, 100}, 0.2f, {1, 0}},
                      InputCase{"DiagonalClamp", {100, 100}, {100, 100}, 0.0f, {0.70710678f, 0.70710678f}},
                      // A ring twice as wide as high: the same pixels read twice as far upwards.
                      InputCase{"OvalSideways", {100, 0}, {100, 50}, 0.0f, {1, 0}},
                      InputCase{"OvalUpwards", {0, 100}, {100, 50}, 0.0f, {0, 1}},
                      InputCase{"LeftAndDown", {-50, -30}, {100, 100}, 0.1f, {-0.5f, -0.3f}},
                      InputCase{"NoRing", {10, 10}, {0, 0}, 0.0f, {0, 0}},
                      InputCase{"BrokenTouch", {kNaN, 10}, {100, 100}, 0.0f, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoystickInputTest, TheCanvasScaleTurnsCanvasUnitsIntoPixels) {
    // A 100-unit radius on a canvas drawn at twice the scale is 200 pixels.
    Vector2 input = JoystickHandler::ComputeInput({100, 0}, {0, 0}, {100, 100}, 2.0f, 0.0f);
    // 100 pixels over a radius of 100 x 2 = 200 pixels is 0.5.
    EXPECT_NEAR(input.x, 0.5f, 1e-6f);
}

/// The save game only counts joystick seconds here: no levels, no clock, never loaded or saved.
class NoServices : public Game::Managers::IPersistentDataServices {
public:
    // The interface has to be implemented in full before the save game can be constructed, so each
    // answer here is just a neutral value.
    int GetLevelCount(Game::Managers::PersistentDataLevelList) const override { return 0; }
    std::string GetLevelScenePath(Game::Managers::PersistentDataLevelList, int) const override { return {}; }
    std::optional<Game::Managers::PersistentDataSkinSet> GetLevelSkinSet(int) const override { return {}; }
    int GetLevelIndexWithLevelScenePath(std::string_view) const override { return 0; }
    std::string GetActiveScenePath() const override { return {}; }
    int GetUpgradeTierForScene(Game::Managers::Upgrades::UpgradeType) const override { return 0; }
    Game::Managers::PersistentDataABValues GetABValues() const override { return {}; }
    DateTime Now() const override { return {}; }
    DateTime UtcNow() const override { return {}; }
};

class JoystickHandlerTest : public ::testing::Test {
protected:
    // The engine's and the game's static state outlives a single test, so it is reset before any
    // object is created or listener added. The event subscriber is initialised on the fresh signal
    // hub.
    void SetUp() override {
        FrameLoop::Reset();
        Input::Reset();
        Debug::SetConsoleEnabled(false);
        Game::Core::Config::ABConfigsHandler::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        GameObject::Create("EventSubscriber")->AddComponent<Game::Core::EventSubscriber>()->Init();
        // Lives until the end of SetUp, so it spans the creation of the components as well as the
        // assignment of the fields they depend on.
        ActivationBatch batch;
        GameObject* go = GameObject::Create("Joystick");
        handler = go->AddComponent<JoystickHandler>();
        stick = GameObject::Create("Graphic", go->transform())->AddComponent<Joystick>();
        stick->screenCenter = {500, 500};
        // A border of 200 x 200 gives a radius of 100. With the handle range of 0.5 the knob
        // travels at most 50 units, and the dead zone of 0.1 swallows touches up to 10 pixels from
        // the centre.
        stick->borderSize = {200, 200};
        stick->handleRange = 0.5f;
        stick->deadZone = 0.1f;
        handler->SetJoystick(stick);
        handler->persistentDataManager = &saveGame;
        // The events are static and the lambdas capture this fixture, so the subscriptions are
        // kept as tokens that TearDown can drop before the fixture is destroyed.
        tokens.push_back(
            JoystickHandler::onPointerDown.Subscribe([this](const PointerEvent&) { log.push_back("down"); }));
        tokens.push_back(JoystickHandler::onPointerUp.Subscribe([this] { log.push_back("up"); }));
        // std::to_string prints six decimals, which is why the expected entries read "1.000000".
        tokens.push_back(JoystickHandler::onUpdatedCurrentInput.Subscribe([this](Vector2 v) {
            log.push_back("input " + std::to_string(v.x) + " " + std::to_string(v.y));
        }));
        // This listener has no token; it goes away when TearDown resets the signal hub.
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::JoystickInteractedSignal>().AddListener(
            nullptr, [this] { log.push_back("signal"); });
    }
    void TearDown() override {
        // The tokens go first, so the static events no longer hold lambdas that point at this
        // fixture while the objects and the hub are taken down.
        tokens.clear();
        FrameLoop::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Input::Reset();
        Debug::SetConsoleEnabled(true);
    }

    NoServices services;
    // Built from services, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    Game::Managers::PersistentDataManager saveGame{services, "unused"};
    JoystickHandler* handler = nullptr;
    Joystick* stick = nullptr;
    // All the listeners write to this one list, so comparing it checks the order between different
    // events as well as their number.
    std::vector<std::string> log;
    std::vector<Subscription> tokens;
};

TEST_F(JoystickHandlerTest, APressSignalsThenRaisesItsEventThenReadsTheInput) {
    // Gives the frame a length of 0.02 s, the amount the press then adds to the joystick seconds
    // in the save game.
    FrameLoop::Tick(0.02);
    // 100 pixels right of the centre is the whole radius, so the input is (1, 0) and the knob
    // moves 0.5 x 100 = 50 units.
    handler->OnPointerDown({{600, 500}});
    EXPECT_EQ(log, (std::vector<std::string>{"signal", "down", "input 1.000000 0.000000"}));
    EXPECT_EQ(handler->currentInput, Vector2(1, 0));
    EXPECT_EQ(stick->handleAnchoredPosition, Vector2(50, 0));  // handleRange x radius
    EXPECT_NEAR(saveGame.SecondsSpentUsingJoystick(), 0.02f, 1e-6f);
}

// The drag ends 30 pixels left of the centre, giving -30 / 100 = -0.3. Releasing reports only "up"
// and leaves that value standing, so code that wants a neutral stick has to call ResetHandle,
// which also announces the zero input.
TEST_F(JoystickHandlerTest, ReleasingKeepsTheLastInputAndResetHandleCentresIt) {
    handler->OnPointerDown({{500, 550}});
    handler->OnDrag({{470, 500}});
    EXPECT_EQ(handler->currentInput, Vector2(-0.3f, 0));
    log.clear();
    handler->OnPointerUp({{470, 500}});
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    EXPECT_EQ(handler->currentInput, Vector2(-0.3f, 0));
    handler->ResetHandle();
    EXPECT_EQ(handler->currentInput, Vector2::zero());
    EXPECT_EQ(stick->handleAnchoredPosition, Vector2::zero());
    EXPECT_EQ(log.back(), "input 0.000000 0.000000");
}

// ---- the plane template's floating joystick, driven by the gameplay canvas's touch area -------------------

class PlaneJoystickTest : public JoystickHandlerTest {
protected:
    void SetUp() override {
        // Has to run first: it resets the frame loop and the static state, and the plane and the
        // canvas built below must come after that.
        JoystickHandlerTest::SetUp();
        LayerMask::SetLayerName(8, "Plane");
        plane = Game::Content::Planes::PlaneTemplateBuilder::Build({});
        // The tests here drive the handler inside the plane template, not the bare one inherited
        // from the base fixture. Both report through the same static events, so the inherited log
        // hears this one too.
        planeHandler = plane.controller->joystickHandler.get();
        ASSERT_NE(planeHandler, nullptr);
        // The touch area of the level's gameplay canvas hands the event system's pointers over.
        GameObject* canvas = GameObject::Create("GameplayCanvas");
        canvas->AddComponent<Engine::UI::RectTransform>();
        canvas->AddComponent<Engine::UI::Canvas>();
        canvas->AddComponent<Engine::UI::GraphicRaycaster>();
        GameObject* area = GameObject::Create("JoystickArea", canvas->transform());
        // Anchors from (0, 0) to (1, 1) with no extra size stretch the area over the whole canvas,
        // so a press anywhere on the screen reaches it.
        area->AddComponent<Engine::UI::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // Fully transparent, yet still a graphic that the raycaster can hit; without one the area
        // would receive no pointers.
        area->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
        // A local copy, so the lambda captures the handler's pointer by value and not the fixture.
        // It hides the inherited member of the same name within this function.
        JoystickHandler* handler = planeHandler;
        area->AddComponent<Game::UI::Handlers::JoystickHandler::JoystickTouchArea>()->currentJoystick =
            [handler] { return handler; };
        GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    }
    void TearDown() override {
        JoystickHandlerTest::TearDown();
        LayerMask::ResetLayerNames();
    }
    // Moves the mouse and runs one frame so that the event system sees the change. A button of 1
    // presses, 0 releases, and the default of -1 leaves the button as it was, which makes the move
    // a drag while it is held.
    void Mouse(Vector2 position, int button = -1) {
        Input::FeedMousePosition(position);
        if (button >= 0) Input::FeedMouseButton(0, button == 1);
        FrameLoop::Tick(0.02);
    }
    GameObject* Graphic() const { return planeHandler->joystick->gameObject(); }

    Game::Content::Planes::PlaneParts plane;
    JoystickHandler* planeHandler = nullptr;
};

TEST_F(PlaneJoystickTest, AppearsUnderTheFingerSteersAndLetsGoToNeutral) {
    // The handler is switched on here and not in SetUp, so that a test can change the joystick
    // configuration before the variant is chosen.
    planeHandler->gameObject()->SetActive(true);  // the gameplay handler, at the launch
    FrameLoop::Tick(0.02);
    ASSERT_TRUE(planeHandler->joystick);
    EXPECT_FALSE(Graphic()->activeSelf());

    Mouse({300, 400}, 1);  // press: the stick moves under the finger, so the press reads (0, 0)
    EXPECT_TRUE(Graphic()->activeSelf());
    EXPECT_EQ(planeHandler->GetJoystickScreenPosition(), Vector2(300, 400));
    EXPECT_EQ(planeHandler->currentInput, Vector2::zero());

    Mouse({450, 400});  // 150 pixels right: the whole radius
    EXPECT_EQ(planeHandler->currentInput, Vector2(1, 0));
    // 75 pixels up from the press point is half of the 150-pixel radius. The stick's centre stays
    // where the press put it and does not follow the drag.
    Mouse({300, 475});
    EXPECT_EQ(planeHandler->currentInput, Vector2(0, 0.5f));

    Mouse({300, 475}, 0);  // release
    // Letting go returns this variant to neutral by itself, unlike the bare handler above, which
    // keeps its last input until ResetHandle.
    EXPECT_EQ(planeHandler->currentInput, Vector2::zero());
    EXPECT_FALSE(Graphic()->activeSelf());
    EXPECT_GE(std::count(log.begin(), log.end(), "signal"), 1);
}

TEST_F(PlaneJoystickTest, AnUnknownConfiguredVariantFallsBackToTheFirstOneWithAWarning) {
    // Set before the handler is activated, because the variant is picked from it during activation
    // or the first frame. The next test's SetUp resets the configuration.
    Game::Core::Config::ABConfigsHandler::joystickConfig.joystickTypeString = "Wheel";
    // Has to exist before the activation below, or the warning would be logged unseen.
    LogCapture capture;
    planeHandler->gameObject()->SetActive(true);
    FrameLoop::Tick(0.02);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "no variant for the configured joystick type"));
    EXPECT_TRUE(planeHandler->joystick);
}

}  // namespace
