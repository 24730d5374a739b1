#pragma once
// Shared fixture of the flight tests: a clean engine and physics per test, the project's plane
// layers named, one fixed step per frame, and helpers to build and launch planes.

#include <gtest/gtest.h>

#include "Game/Content/Planes/PlaneTemplateBuilder.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"

namespace FlightTest {

inline constexpr int kPlaneLayer = 8;
inline constexpr int kCharacterLayer = 9;
inline constexpr int kObstacleLayer = 10;

class FlightFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::LayerMask::SetLayerName(kPlaneLayer, "Plane");
        Engine::LayerMask::SetLayerName(kCharacterLayer, "Character");
        Engine::LayerMask::SetLayerName(kObstacleLayer, "Obstacle");
        Engine::Physics::SetGravity({0.0f, -40.0f, 0.0f});
        Game::Core::Config::ABConfigsHandler::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        Halvorn::SignalHub::SignalHub::Reset();
        StartEventSubscriber();
    }
    /// The boot scene's event subscriber: components make their subscriptions when enabled.
    static void StartEventSubscriber() {
        Engine::GameObject* go = Engine::GameObject::Create("EventSubscriber");
        go->AddComponent<Game::Core::EventSubscriber>()->Init();
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::LayerMask::ResetLayerNames();
        Halvorn::SignalHub::SignalHub::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Game::Core::Config::ABConfigsHandler::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }

    /// Runs n frames of one fixed step each.
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(0.02);
    }

    /// Total momentum of every body of the plane's snapshot (joint forces cancel in it).
    static Engine::Vector3 Momentum(Game::Models::PlaneModels::PlaneModel* model) {
        Engine::Vector3 p;
        for (const auto& body : model->GetAllRigidbodiesList())
            if (Engine::Rigidbody* rb = body.get()) p += rb->velocity() * rb->mass();
        return p;
    }
    static float TotalMass(Game::Models::PlaneModels::PlaneModel* model) {
        float m = 0.0f;
        for (const auto& body : model->GetAllRigidbodiesList())
            if (Engine::Rigidbody* rb = body.get()) m += rb->mass();
        return m;
    }
    /// Gives every body of the plane the same velocity.
    static void SetVelocity(Game::Models::PlaneModels::PlaneModel* model, Engine::Vector3 v) {
        for (const auto& body : model->GetAllRigidbodiesList())
            if (Engine::Rigidbody* rb = body.get()) rb->SetVelocity(v);
    }
    static void SetInput(const Game::Content::Planes::PlaneParts& plane, Engine::Vector2 input) {
        plane.controller->joystickHandler->currentInput = input;
    }
};

}  // namespace FlightTest
