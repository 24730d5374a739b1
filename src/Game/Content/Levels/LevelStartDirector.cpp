/*
 * Starts a level around a plane that is already in the scene and, with autoplay on, flies it from
 * slingshot to landing. Start connects the cameras and sends the plane signal before the setup
 * signal, then may start AutoplayRoutine. That coroutine follows the plane's physicsMode from
 * Launched to Flying to Crashed, waiting between the stages in fixed updates, and it gives up
 * quietly when a part it needs is missing.
 */
#include "Game/Content/Levels/LevelStartDirector.h"

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerConfig.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Halvorn/SignalHub/SignalHub.h"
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
    // Without a plane neither signal below is sent from here, so whatever waits for the setup
    // signal does not start through this class.
    if (plane == nullptr) return;
    if (auto* cameras = refs->gameplayCameraController.get()) cameras->SetCameraTarget(plane);
    // The drag handler (and whoever else cares) learns of the plane.
    Halvorn::SignalHub::SignalHub::Get<Signals::PlaneCreatedSignal>().Dispatch(plane);
    // Until the gameplay handler ends the loading, the prewarm camera goes off once it is done.
    if (refs->levelPrewarmHandler) {
        Engine::Ref<Handlers::LevelPrewarmHandler> prewarm = refs->levelPrewarmHandler;
        // The lambda holds a Ref, not a raw pointer, and checks it when the event arrives.
        auto off = [prewarm] {
            if (auto* p = prewarm.get()) p->ToggleLevelPrewarmCamera(false);
        };
        // The prewarm ends in one of two ways, finished or skipped, and either must switch its
        // camera off. Both subscriptions come before the setup signal that sets the prewarm going,
        // so even one that ends at once is noticed.
        Handlers::LevelPrewarmHandler::onPrewarmLevelFinished.Subscribe(this, off);
        Handlers::LevelPrewarmHandler::onSkippedLevelPrewarm.Subscribe(this, off);
    }
    // The flight is set up: the level's collectibles come up after their delay, the prewarm runs.
    Halvorn::SignalHub::SignalHub::Get<Signals::GameplaySetupSignal>().Dispatch();
    if (autoplay) StartCoroutine(AutoplayRoutine());
}

Engine::Routine LevelStartDirector::AutoplayRoutine() {
    co_await Engine::WaitForSeconds{autoplayDelaySeconds};
    // The references are fetched only after the delay, as the scene's objects may have changed
    // while the coroutine slept.
    LevelSceneReferences* refs = references.get();
    PlaneVehicle* plane = refs != nullptr ? refs->plane.get() : nullptr;
    auto* drag = refs != nullptr ? refs->planeDragHandler.get() : nullptr;
    if (plane == nullptr || drag == nullptr) co_return;
    auto* cameras = refs->gameplayCameraController.get();

    // Gravity is a setting of the whole physics world, so it is in place before the pull and the
    // launch it acts on.
    Engine::Physics::SetGravity(flightGravity);
    if (cameras != nullptr) cameras->SwitchToCameraMode(CameraMode::Slingshot);
    if (!drag->TryAutoLaunchFromPull(autoplayPull)) {
        Engine::Debug::LogWarning("[Levels] autoplay: the slingshot refused the launch");
        co_return;
    }
    Engine::Debug::Log("[Levels] autoplay: pulling the plane back");
    // The pull takes a moment, then the launch begins.
    for (int step = 0; step < 500 && plane->physicsMode != PhysicsMode::Launched; ++step)
        co_await Engine::WaitForFixedUpdate{};
    // The wait above is capped at 500 fixed updates, which is 10 seconds at a step of 0.02. If the
    // launch has not come by then, the demo stops and launched() stays false.
    if (plane->physicsMode != PhysicsMode::Launched) co_return;
    _launched = true;
    if (cameras != nullptr) cameras->SwitchToCameraMode(CameraMode::Fly);

    // The flight model takes over once the plane is off the platform.
    Rigidbody* main = plane->GetPlaneModel()->mainRigidbody.get();
    // The description's platform measures are relative to the slingshot, so its z is added to get
    // a world position: poles at z 5, frontZ 6 and lipLength 2 put the end at 13.
    float platformEnd = refs->description ? refs->slingshotPolesParent->position().z +
                                                refs->description->launchPlatform.frontZ +
                                                refs->description->launchPlatform.lipLength
                                          : 0.0f;
    // Leaving Launched also ends the wait, so a plane that changes mode before the platform's end
    // does not hold the coroutine here.
    while (main != nullptr && plane->physicsMode == PhysicsMode::Launched && main->position().z < platformEnd)
        co_await Engine::WaitForFixedUpdate{};
    Features::PlaneFlight::PlaneFlightController* flight = plane->planeController.get();
    if (flight == nullptr) co_return;
    auto config = Features::PlaneFlight::Config::SOPlaneFlightControllerConfig::Load().config;
    std::optional<Data::LevelTheme> theme;
    if (refs->description) theme = refs->description->theme;
    int tier = refs->planeTier;
    // The hooks capture copies, because they stay on the flight controller after this coroutine
    // and its locals are gone. They are set before SetEnabled, so the controller has its tuning,
    // theme and tier from its first active step.
    flight->configHook.getConfig = [config] { return config; };
    flight->configHook.getLevelTheme = [theme] { return theme; };
    flight->configHook.getEngineTier = [tier] { return tier; };
    flight->SetEnabled(true);
    Engine::Debug::Log("[Levels] autoplay: flying");
    // As the gameplay handler would: the first touch of the ground ends the flight.
    while (plane->physicsMode == PhysicsMode::Flying && !plane->isGrounded())
        co_await Engine::WaitForFixedUpdate{};
    // Reached on ground contact or when the mode is no longer Flying; both end as Crashed, and
    // then the controller's object is switched off.
    plane->SetPhysicsMode(PhysicsMode::Crashed);
    flight->gameObject()->SetActive(false);
    // The logged figure is the body's world z with the fraction cut off, so 123.9 appears as 123;
    // the slingshot's own z is not subtracted.
    if (main != nullptr)
        Engine::Debug::Log("[Levels] autoplay: landed " +
                           std::to_string(static_cast<int>(main->position().z)) + " m down the course");
}

}  // namespace Game::Content::Levels
