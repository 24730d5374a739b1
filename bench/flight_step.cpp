// One fixed step of a flying plane: the default plane template (8 bodies: fuselage, two wings,
// two tail halves, fin, two wheels, jointed) with its flight model on the authored tier-4 tuning,
// steered sideways back and forth, 40 m over a 513 x 513 heightfield, through a field of 200
// trigger boxes (half of them on its path). Each iteration is one engine frame holding exactly
// one fixed step: the behaviours' FixedUpdate (plane, flight model), the physics step with its
// trigger reports, and the frame's Update (plane, camera follow point).
//
// Heap allocations are counted by a global operator new hook, only inside the measured steps,
// once the plane is flying. Every 250 steps the plane is moved back over the terrain (outside the
// measurement) so it stays above it for as long as the benchmark runs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "Game/Content/Planes/PlaneTemplateBuilder.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerConfig.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/TerrainCollider.h"

#include "AllocationCounter.h"

namespace {

using namespace Engine;
using Game::Content::Planes::PlaneParts;
using Game::Content::Planes::PlaneTemplateBuilder;
using Game::Content::Planes::PlaneTemplateSettings;

constexpr int kGrid = 513;
constexpr float kTerrainSize = 512.0f;
constexpr float kTerrainHeight = 20.0f;
constexpr int kTriggers = 200;
constexpr float kAltitude = 40.0f;
constexpr int kWarmUpSteps = 100;
constexpr int kStepsPerLap = 250;  // 250 x 0.02 s at about 60 m/s: 300 m of the 512 m terrain

std::vector<float> TerrainHeights() {
    std::vector<float> h(static_cast<size_t>(kGrid) * kGrid);
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x)
            h[static_cast<size_t>(z) * kGrid + x] = 0.25f + 0.1f * std::sin(static_cast<float>(x) * 0.05f) *
                                                                std::cos(static_cast<float>(z) * 0.04f);
    return h;
}

Vector3 TriggerPosition(int i) {
    // Even ones on the plane's path (a gate every 3 m of the lap), odd ones scattered.
    if (i % 2 == 0) return {0.0f, kAltitude, -200.0f + 3.0f * static_cast<float>(i / 2)};
    float x = std::fmod(static_cast<float>(i) * 37.0f, 400.0f) - 200.0f;
    float z = std::fmod(static_cast<float>(i) * 91.0f, 400.0f) - 200.0f;
    return {x, kAltitude + 10.0f, z};
}

/// Counts the trigger reports the plane's parts get (so the reports have a receiver).
class TriggerCounter : public Behaviour {
public:
    int reports = 0;
    void OnTriggerEnter(Collider*) override { ++reports; }
    void OnTriggerExit(Collider*) override { ++reports; }
};

struct FlightScene {
    PlaneParts plane;
    std::shared_ptr<const Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig> config;
    int step = 0;

    FlightScene() {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(false);
        Physics::ResetSettings();
        Physics::SetGravity({0, -40, 0});
        LayerMask::SetLayerName(8, "Plane");
        GameObject::Create("EventSubscriber")->AddComponent<Game::Core::EventSubscriber>()->Init();
        GameObject* ground = GameObject::Create("Terrain");
        ground->transform()->SetPosition({-kTerrainSize * 0.5f, 0, -kTerrainSize * 0.5f});
        ground->AddComponent<TerrainCollider>()->SetHeights(kGrid, kGrid, TerrainHeights(),
                                                            {kTerrainSize, kTerrainHeight, kTerrainSize});
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* go = GameObject::Create("Trigger");
            go->transform()->SetPosition(TriggerPosition(i));
            go->AddComponent<BoxCollider>(Vector3::zero(), Vector3{4, 4, 4})->SetIsTrigger(true);
        }
        config = Game::Features::PlaneFlight::Config::SOPlaneFlightControllerConfig::Load().config;
        plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
        for (GameObject* part : plane.partObjects) part->AddComponent<TriggerCounter>();
        auto* controller = plane.controller;
        controller->configHook.getConfig = [this] { return config; };
        controller->configHook.getLevelTheme = [] { return std::optional(Game::Data::LevelTheme::Sabana); };
        controller->configHook.getEngineTier = [] { return 4; };
        plane.root->transform()->SetPosition({0, kAltitude, -200});
        FrameLoop::Tick(0.02);
        for (const auto& body : plane.model->GetAllRigidbodiesList()) body->SetVelocity({0, 0, 60});
        controller->SetEnabled(true);
        controller->joystickHandler->gameObject()->SetActive(true);
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    ~FlightScene() {
        FrameLoop::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        LayerMask::ResetLayerNames();
        Debug::SetConsoleEnabled(true);
    }

    /// Back to the start of the lap, same height, attitude and speed.
    void Lap() {
        float dz = -200.0f - plane.mainBody->position().z;
        float dy = kAltitude - plane.mainBody->position().y;
        for (const auto& body : plane.model->GetAllRigidbodiesList()) {
            body->SetPosition(body->position() + Vector3{0, dy, dz});
            body->SetVelocity({0, 0, 60});
        }
        FrameLoop::Tick(0.02);
    }

    void Step() {
        // Steer left and right, a full swing every 2 s.
        float x = 0.6f * std::sin(static_cast<float>(step) * 0.0628f);
        plane.controller->joystickHandler->currentInput = {x, 0.0f};
        FrameLoop::Tick(0.02);
        ++step;
    }
};

void BM_FlightStep(benchmark::State& state) {
    FlightScene scene;
    long long allocations = 0;
    long long steps = 0;
    int lap = 0;
    for (auto _ : state) {
        long long before = AllocationCount();
        scene.Step();
        allocations += AllocationCount() - before;
        ++steps;
        if (++lap == kStepsPerLap) {
            state.PauseTiming();
            scene.Lap();
            lap = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_step"] =
        steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    int reports = 0;
    for (GameObject* part : scene.plane.partObjects) reports += part->GetComponent<TriggerCounter>()->reports;
    state.counters["trigger_reports_per_step"] =
        steps > 0 ? static_cast<double>(reports) / static_cast<double>(steps) : 0.0;
    state.counters["height_m"] = scene.plane.mainBody->position().y;
    state.counters["speed_mps"] = scene.plane.mainBody->velocity().magnitude();
    state.counters["flying"] =
        scene.plane.vehicle->physicsMode == Game::Features::PlaneFlight::PlaneVehicle::PhysicsMode::Flying &&
                !scene.plane.vehicle->isGrounded()
            ? 1.0
            : 0.0;
}

BENCHMARK(BM_FlightStep)->Unit(benchmark::kMicrosecond);

}  // namespace
