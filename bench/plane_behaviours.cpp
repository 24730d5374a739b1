// One fixed step of a flying tier-1-sized plane with everything the behaviours add: the pilot
// (eleven kinematic bodies), a rocket mount whose rocket burns while the boost pushes, the golden
// wings lifting, the lighting changer inside two overlapping lighting areas, the wing-tip trails
// and the speed streaks on; against the same plane without behaviours in the same program; and a
// sea plane floating on its four buoyancy points. Each iteration is one engine frame holding one
// fixed step. Heap allocations are counted inside the measured steps only, once settled; boosts
// are restarted and the plane put back outside the measurement. The lighting areas hold the whole
// plane, as a level's stretch of shade does.

#include <benchmark/benchmark.h>

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/Planes/PilotBuilder.h"
#include "Game/Content/Planes/PlaneBoostsBuilder.h"
#include "Game/Content/Planes/PlaneTemplateBuilder.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneGoldenWingsBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneRocketsBehavior.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Others/Others/LightingChangeArea.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"

#include "AllocationCounter.h"

namespace {

using namespace Engine;
using Game::Content::Planes::PlaneParts;
using Game::Features::PlaneFlight::PlaneVehicle;
namespace OB = Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors;
using Game::Core::Config::ABConfigsHandler;

constexpr int kWarmUp = 60;
constexpr int kStepsPerLap = 40;

void ResetWorld() {
    FrameLoop::Reset();
    Physics::ResetSettings();
    Debug::SetConsoleEnabled(false);
    LayerMask::SetLayerName(4, "Water");
    LayerMask::SetLayerName(8, "Plane");
    LayerMask::SetLayerName(9, "Character");
    Physics::SetGravity({0.0f, -40.0f, 0.0f});
    ABConfigsHandler::Reset();
    ABConfigsHandler::characterConfig.showCharacter = true;
    ABConfigsHandler::planeTestConfig.addCharacter = true;
    ABConfigsHandler::FxConfig.UseNewPlaneWindTrails = true;
    ABConfigsHandler::FxConfig.UseNewCameraSpeedEffects = true;
    GameObject::Create("EventSubscriber")->AddComponent<Game::Core::EventSubscriber>()->Init();
}

PlaneParts MakePlane(bool behaviours, Game::Content::ContentMaterials& materials) {
    PlaneParts plane;
    Templates::Register("BenchPlane", [&]() -> GameObject* {
        Game::Content::Planes::PlaneTemplateSettings s;
        s.behaviours = behaviours;
        plane = Game::Content::Planes::PlaneTemplateBuilder::Build(s);
        if (behaviours) {
            GameObject* group = GameObject::Create("RocketMountLeft", plane.Part("WingLeft")->transform());
            GameObject::Create("Rocket", group->transform())
                ->transform()
                ->SetLocalPosition({0.5f, -0.3f, 0.0f});
            Game::Content::Planes::PlaneBoostsBuilder::AttachRockets(plane, materials);
            Game::Content::Planes::PlaneBoostsBuilder::AttachFlightEffects(plane);
            Game::Content::Planes::PilotBuilder::Build(plane, materials, {0.0f, 0.43f, -0.15f}, "Vintage");
        }
        return plane.root;
    });
    GameObject* root = Templates::Instantiate("BenchPlane", {0.0f, 200.0f, 0.0f}, Quaternion::identity());
    Templates::Clear();
    plane.root = root;
    return plane;
}

void LightingAreas() {
    for (int i = 0; i < 2; ++i) {
        ActivationBatch batch;
        GameObject* go = GameObject::Create("LightingArea");
        go->transform()->SetPosition({0.0f, 200.0f, 0.0f});
        go->AddComponent<BoxCollider>(Vector3::zero(), Vector3(4000.0f, 4000.0f, 4000.0f))
            ->SetIsTrigger(true);
        auto* area = go->AddComponent<Game::Others::Others::LightingChangeArea>();
        area->priority = i;
        area->directionalLightIntensity = 0.5f + 0.2f * static_cast<float>(i);
    }
}

/// Puts the plane back high up at speed and restarts its boosts (outside the measurement).
void Relaunch(PlaneParts& plane, bool behaviours) {
    for (const auto& b : plane.model->GetAllRigidbodiesList()) {
        b->SetPosition(b->position() - Vector3(0.0f, 0.0f, plane.mainBody->position().z) +
                       Vector3(0.0f, 200.0f - plane.mainBody->position().y, 0.0f));
        b->SetVelocity({0.0f, 0.0f, 60.0f});
        b->SetAngularVelocity(Vector3::zero());
    }
    if (!behaviours) return;
    // A boost lasts longer than a lap and a new one starts each lap, so no burn ends inside the
    // measured steps: they measure a plane under way, not the rocket letting go.
    auto* rockets = plane.root->GetComponent<OB::PlaneRocketsBehavior>();
    if (rockets->activeBoosts() == 0) rockets->SpawnRockets(false);
    if (rockets->activeBoosts() < 2) rockets->StartBoost();
    auto* wings = plane.root->GetComponent<OB::PlaneGoldenWingsBehavior>();
    if (wings->activeLifts() < 2) wings->StartBoost();
}

void FlyingPlane(benchmark::State& state, bool behaviours) {
    ResetWorld();
    Game::Content::ContentMaterials materials;
    if (behaviours) LightingAreas();
    PlaneParts plane = MakePlane(behaviours, materials);
    FrameLoop::Tick(0.02);
    plane.vehicle->SetPhysicsMode(PlaneVehicle::PhysicsMode::Flying);
    Relaunch(plane, behaviours);
    for (int i = 0; i < kWarmUp; ++i) FrameLoop::Tick(0.02);
    long long allocations = 0, steps = 0;
    int lap = 0;
    for (auto _ : state) {
        if (++lap == kStepsPerLap) {
            state.PauseTiming();
            Relaunch(plane, behaviours);
            FrameLoop::Tick(0.02);
            lap = 0;
            state.ResumeTiming();
        }
        long long before = AllocationCount();
        FrameLoop::Tick(0.02);
        allocations += AllocationCount() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] =
        steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    FrameLoop::Reset();
}

void BM_FlyingPlaneWithBehaviours(benchmark::State& state) {
    FlyingPlane(state, true);
}
void BM_FlyingPlaneWithoutBehaviours(benchmark::State& state) {
    FlyingPlane(state, false);
}

void BM_FloatingSeaPlane(benchmark::State& state) {
    ResetWorld();
    GameObject* water = GameObject::Create("Sea");
    water->SetLayer(4);
    water->AddComponent<BoxCollider>(Vector3(0.0f, -10.0f, 0.0f), Vector3(200.0f, 20.0f, 200.0f))
        ->SetIsTrigger(true);
    Game::Content::Planes::PlaneTemplateSettings s;
    s.seaPlane = true;
    PlaneParts plane = Game::Content::Planes::PlaneTemplateBuilder::Build(s);
    FrameLoop::Tick(0.02);
    plane.vehicle->SetPhysicsMode(PlaneVehicle::PhysicsMode::Crashed);  // free on the water
    for (int i = 0; i < 300; ++i) FrameLoop::Tick(0.02);
    long long allocations = 0, steps = 0;
    for (auto _ : state) {
        long long before = AllocationCount();
        FrameLoop::Tick(0.02);
        allocations += AllocationCount() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] =
        steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    state.counters["height"] = plane.mainBody->position().y;
    FrameLoop::Reset();
}

}  // namespace

BENCHMARK(BM_FlyingPlaneWithBehaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlyingPlaneWithoutBehaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatingSeaPlane)->Unit(benchmark::kMicrosecond);
