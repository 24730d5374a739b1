#include "Game/Content/Levels/LevelStartDirector.h"

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerConfig.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Content::Levels {

using Engine::Mathf;
using Engine::Rigidbody;
using Engine::Vector3;
using Features::GameplayCamera::CameraMode;
using Features::PlaneFlight::PlaneVehicle;
using PhysicsMode = PlaneVehicle::PhysicsMode;

void LevelStartDirector::Start() {
    LevelSceneReferences* refs = references.get();
    if (refs == nullptr) return;
    PlaneVehicle* plane = refs->plane.get();
    if (auto* cameras = refs->gameplayCameraController.get(); cameras != nullptr && plane != nullptr)
        cameras->SetCameraTarget(plane);
    if (autoplay && plane != nullptr) StartCoroutine(AutoplayRoutine());
}

Engine::Routine LevelStartDirector::AutoplayRoutine() {
    co_await Engine::WaitForSeconds{autoplayDelaySeconds};
    LevelSceneReferences* refs = references.get();
    PlaneVehicle* plane = refs != nullptr ? refs->plane.get() : nullptr;
    auto* model = plane != nullptr ? plane->GetPlaneModel() : nullptr;
    Rigidbody* main = model != nullptr ? model->mainRigidbody.get() : nullptr;
    if (main == nullptr || !refs->minPlanePositionZPoint) co_return;
    auto* cameras = refs->gameplayCameraController.get();
    const auto& bodies = model->GetAllRigidbodiesList();
    auto moveAll = [&](Vector3 delta) {
        for (const auto& body : bodies) {
            if (Rigidbody* rb = body.get()) {
                rb->SetPosition(rb->position() + delta);
                rb->SetVelocity(Vector3::zero());
                rb->SetAngularVelocity(Vector3::zero());
            }
        }
    };

    Engine::Debug::Log("[Levels] autoplay: pulling the plane back");
    Engine::Physics::SetGravity(flightGravity);
    plane->TryToToggleBladesSpin(true);
    plane->SetPhysicsMode(PhysicsMode::Dragging);
    if (cameras != nullptr) {
        cameras->SwitchToCameraMode(CameraMode::Slingshot);
        cameras->TryResetSlingshotCameraAfterReload(plane);
    }
    Vector3 start = main->position();
    float rearZ = refs->minPlanePositionZPoint->position().z;
    float targetZ = Mathf::Lerp(start.z, rearZ, Mathf::Clamp01(autoplayPull));
    float duration = Mathf::Max(autoplayPullSeconds, 0.01f);
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Engine::Time::fixedDeltaTime()) {
        float z = Mathf::Lerp(start.z, targetZ, elapsed / duration);
        moveAll({0.0f, 0.0f, z - main->position().z});
        co_await Engine::WaitForFixedUpdate{};
    }
    moveAll({0.0f, 0.0f, targetZ - main->position().z});
    co_await Engine::WaitForFixedUpdate{};

    Engine::Debug::Log("[Levels] autoplay: launch");
    plane->SetPhysicsMode(PhysicsMode::Launched);
    _launched = true;
    if (cameras != nullptr) cameras->SwitchToCameraMode(CameraMode::Fly);
    // The slingshot's spring: every body gets the same push towards the rest position.
    while (main->position().z < start.z) {
        float push = (start.z - main->position().z) * launchSpeedMultiplier;
        for (const auto& body : bodies)
            if (Rigidbody* rb = body.get()) rb->AddForce(Vector3{0.0f, 0.0f, push} * rb->mass());
        co_await Engine::WaitForFixedUpdate{};
    }

    // The flight model takes over once the plane is off the platform.
    float platformEnd = refs->description ? refs->description->launchPlatform.frontZ +
                                                refs->description->launchPlatform.lipLength
                                          : start.z;
    while (main->position().z < platformEnd && plane->physicsMode == PhysicsMode::Launched)
        co_await Engine::WaitForFixedUpdate{};
    Features::PlaneFlight::PlaneFlightController* flight = plane->planeController.get();
    if (flight == nullptr) co_return;
    auto config = Features::PlaneFlight::Config::SOPlaneFlightControllerConfig::Load().config;
    std::optional<Data::LevelTheme> theme;
    if (refs->description) theme = refs->description->theme;
    int tier = refs->planeTier;
    flight->configHook.getConfig = [config] { return config; };
    flight->configHook.getLevelTheme = [theme] { return theme; };
    flight->configHook.getEngineTier = [tier] { return tier; };
    flight->SetEnabled(true);
    Engine::Debug::Log("[Levels] autoplay: flying");
    // As the gameplay handler would: the first touch of the ground ends the flight.
    while (plane->physicsMode == PhysicsMode::Flying && !plane->isGrounded())
        co_await Engine::WaitForFixedUpdate{};
    plane->SetPhysicsMode(PhysicsMode::Crashed);
    flight->gameObject()->SetActive(false);
    Engine::Debug::Log("[Levels] autoplay: landed " + std::to_string(static_cast<int>(main->position().z)) +
                       " m down the course");
}

}  // namespace Game::Content::Levels
