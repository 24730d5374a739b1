/*
 * Drives the slingshot drag handler through simulated mouse input and fixed frame steps, and
 * records the static events it raises as short names. SetUp resets the engine's global state and
 * starts the save game; the scene itself is built by a separate BuildSlingshot call, so that a
 * test can choose the rear limit. From there a test pulls with PullTo, advances with Step or
 * RunUntilSettled, and compares the events, the plane's pose and the save game. Input, physics
 * settings, signals and events are global, so TearDown resets them again.
 */
#pragma once
// Shared fixture of the slingshot tests: a clean engine without gravity, a top-down main camera,
// a real plane at its start pose, the slingshot limits (front z 0, rear z -8) and a drag handler
// in the Launch state with a save-game manager and a recorded context.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../PersistentData/PersistentDataManagerFixture.h"
#include "Game/Content/Planes/PlaneTemplateBuilder.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/LevelData.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Handlers/Others/PlaneDragTouchArea.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Input.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "platform/Haptics/Haptics.h"

namespace LaunchTest {

using Game::UI::Handlers::Others::PlaneDragHandler;
using GameState = Game::Core::GameStates::GameState;
using Mode = Game::Features::PlaneFlight::PlaneVehicle::PhysicsMode;

// Answers the handler's questions from plain fields, so a test changes the level, the upgrade or
// the haptics setting by assignment.
class RecordingContext : public Game::UI::Handlers::Others::Seams::IPlaneDragHandlerContext {
public:
    // Null unless a test sets it. The pointer is not owned.
    const Game::Data::LevelData* level = nullptr;
    int slingshotLevel = 0;
    bool haptics = false;
    // A signed sum of the amounts: spending one ticket leaves -1, and no transaction leaves 0.
    int ticketTransactions = 0;

    const Game::Data::LevelData* GetActiveSceneLevelData() override { return level; }
    int GetCurrentLevelUpgradeLevel(Game::Managers::Upgrades::UpgradeType) override { return slingshotLevel; }
    void OnItemTransaction(Game::UI::Handlers::Others::Seams::GameItemType, int amount,
                           Game::UI::Handlers::Others::Seams::PlacementType) override {
        ticketTransactions += amount;
    }
    bool hapticsEnabled() override { return haptics; }
};

class LaunchFixture : public PersistentDataTest::ManagerTest {
protected:
    // Height of the plane and of the look-at point. The mouse is aimed at this height too, so that
    // a screen position corresponds to the intended x and z.
    static constexpr float kStartY = 2.0f;

    void SetUp() override {
        ManagerTest::SetUp();
        Engine::Debug::SetConsoleEnabled(false);
        Engine::FrameLoop::Reset();
        Engine::Input::Reset();
        Engine::Physics::ResetSettings();
        Engine::LayerMask::SetLayerName(8, "Plane");
        // Without gravity the velocities the tests measure contain no falling part.
        Engine::Physics::SetGravity(Engine::Vector3::zero());
        Game::Core::Config::ABConfigsHandler::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        PlaneDragHandler::ResetStaticEvents();
        Platform::Haptics::Haptics::Reset();
        Start();
    }
    // Also called from inside a test that rebuilds the scene in a loop. The recorded events and
    // the context are ordinary members and are not cleared here.
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Input::Reset();
        Engine::Physics::ResetSettings();
        Engine::LayerMask::ResetLayerNames();
        Halvorn::SignalHub::SignalHub::Reset();
        PlaneDragHandler::ResetStaticEvents();
        Platform::Haptics::Haptics::Reset();
        ManagerTest::TearDown();
    }

    // One step is 0.02 seconds, so 0.1 seconds take five steps.
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(0.02);
    }

    /// Camera, plane, slingshot points and the handler, in the Launch state.
    void BuildSlingshot(float rearZ = -8.0f) {
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // Looks straight down from above the middle of the default range, z 0 to -8, so that
        // moving the mouse on the screen moves the target in x and z.
        cam->transform()->SetPosition({0.0f, 30.0f, -4.0f});
        cam->transform()->SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        camera = cam->AddComponent<Engine::Camera>();

        plane = Game::Content::Planes::PlaneTemplateBuilder::Build({});
        plane.root->transform()->SetPosition({0.0f, kStartY, 0.0f});

        poles = Engine::GameObject::Create("Poles")->transform();
        // The poles stand behind the default rear limit of -8.
        poles->SetPosition({0.0f, 0.0f, -10.0f});
        rear = Engine::GameObject::Create("MinZ")->transform();
        rear->SetPosition({0.0f, 0.0f, rearZ});
        lookAt = Engine::GameObject::Create("LookAt")->transform();
        // Far ahead and at the plane's own height, so a plane at x 0 points level along +z.
        lookAt->SetPosition({0.0f, kStartY, 50.0f});

        Engine::GameObject* go = Engine::GameObject::Create("DragHandler");
        // Inactive while its fields are filled, so the handler does not wake before its save game,
        // context and limit points are set.
        go->SetActive(false);
        handler = go->AddComponent<PlaneDragHandler>();
        handler->slingshotPolesParent = poles;
        handler->minPlanePositionZPoint = rear;
        handler->planeLookAtPoint = lookAt;
        handler->persistentDataManager = manager.get();
        handler->context = &context;
        // Presses reach the handler as the game's do: through a full-screen touch area.
        Engine::GameObject* canvas = Engine::GameObject::Create("TouchCanvas");
        canvas->AddComponent<Engine::UI::RectTransform>();
        canvas->AddComponent<Engine::UI::Canvas>();
        canvas->AddComponent<Engine::UI::GraphicRaycaster>();
        Engine::GameObject* area = Engine::GameObject::Create("TouchArea", canvas->transform());
        area->AddComponent<Engine::UI::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // Fully transparent, but still a graphic that the raycaster can hit.
        area->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0, 0, 0, 0));
        handler->canvasGroup = area->AddComponent<Engine::UI::CanvasGroup>();
        area->AddComponent<Game::UI::Handlers::Others::PlaneDragTouchArea>()->planeDragHandler = handler;
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        go->SetActive(true);
        // Gives the handler a frame to wake before the two signals are sent; a signal sent earlier
        // could find no listener.
        Step();
        // The plane is announced before the Launch state, so the handler already knows it when the
        // state begins.
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneCreatedSignal>().Dispatch(plane.vehicle);
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().Dispatch(
            GameState::Idle, GameState::Launch);
        // Recording starts last, so events holds only what the test itself causes.
        RecordEvents();
    }

    void RecordEvents() {
        tokens.push_back(
            PlaneDragHandler::onDraggingPlane.Subscribe([this] { events.push_back("dragging"); }));
        tokens.push_back(
            PlaneDragHandler::onAboutToLaunchPlane.Subscribe([this] { events.push_back("about"); }));
        tokens.push_back(PlaneDragHandler::onTriggeredReleaseConnections.Subscribe(
            [this] { events.push_back("release"); }));
        tokens.push_back(
            PlaneDragHandler::onLaunchedPlane.Subscribe([this] { events.push_back("launched"); }));
        tokens.push_back(PlaneDragHandler::onResetPlane.Subscribe([this] { events.push_back("reset"); }));
    }

    // Drops the depth of the projected point, as the mouse position has only x and y.
    Engine::Vector2 ScreenOf(Engine::Vector3 world) const {
        Engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// Puts the mouse over a world point at the plane's height.
    void MouseAt(Engine::Vector3 world) { Engine::Input::FeedMousePosition(ScreenOf(world)); }

    /// Touches the plane, pulls the mouse back to z, runs a few frames and lets go.
    void PullTo(float z, float x = 0.0f) {
        // Aims at the plane's current position, so a second pull also works after the plane has
        // glided back.
        MouseAt(MainBody()->transform()->position());
        Engine::Input::FeedMouseButton(0, true);
        Step();
        MouseAt({x, kStartY, z});
        // Several frames with the button held, so the plane can follow the mouse before the
        // release.
        Step(3);
        Engine::Input::FeedMouseButton(0, false);
        // The frame in which the release is seen. When PullTo returns, the handler has already
        // chosen between launch and reset.
        Step();
    }

    Engine::Rigidbody* MainBody() const { return plane.mainBody; }
    /// Frames until the launch is over or the reset done (at most n).
    void RunUntilSettled(int n = 200) {
        for (int i = 0; i < n; ++i) {
            Step();
            if (!events.empty() && (events.back() == "launched" || events.back() == "reset")) return;
        }
    }

    RecordingContext context;
    Engine::Camera* camera = nullptr;
    Game::Content::Planes::PlaneParts plane;
    Engine::Transform* poles = nullptr;
    Engine::Transform* rear = nullptr;
    Engine::Transform* lookAt = nullptr;
    PlaneDragHandler* handler = nullptr;
    std::vector<std::string> events;
    // Keeps the subscriptions alive as long as the fixture.
    std::vector<Engine::Subscription> tokens;
};

}  // namespace LaunchTest
