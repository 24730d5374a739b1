// The gameplay camera's work each physics step and after each frame: camera noise while rockets
// burn, the field of view by speed or altitude, the advanced follow target and, once the plane
// has crashed, the live flight camera's crash view.

#include <algorithm>

#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "engine/CameraRig/NoiseComponent.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Features::GameplayCamera {

using PhysicsMode = PlaneFlight::PlaneVehicle::PhysicsMode;

void GameplayCameraController::ClearNoise(Engine::NoiseComponent* noise) const {
    if (noise == nullptr) return;
    noise->noiseProfile = nullptr;
    noise->amplitudeGain = 0.0f;
    noise->frequencyGain = 0.0f;
}

// Without a live camera or a noise component the noise is null, which ClearNoise accepts.
void GameplayCameraController::FixedUpdate() {
    Engine::CameraBrain* brain = cameraBrain.get();
    if (brain == nullptr) return;
    Engine::RigCamera* live = brain->activeVirtualCamera();
    Engine::NoiseComponent* noise = live != nullptr ? live->GetComponent<Engine::NoiseComponent>() : nullptr;
    PlaneVehicle* plane = targetVehicle();

    // The load flag clears the noise once; a crashed plane has it cleared on every step.
    if (_justLoaded || (plane != nullptr && plane->physicsMode == PhysicsMode::Crashed)) {
        ClearNoise(noise);
        _justLoaded = false;
    }
    // Only a flying plane gets boost noise or a new field of view, so after a crash the lens keeps
    // its last value.
    if (plane == nullptr || plane->physicsMode != PhysicsMode::Flying || live == nullptr) return;

    if (!isBoosting) {
        ClearNoise(noise);
    } else if (noise != nullptr && boostNoiseProfile) {
        // Set on each step, so a camera that goes live during a boost shakes too.
        noise->noiseProfile = boostNoiseProfile;
        noise->amplitudeGain = _cameraParams.BoostNoiseAmplitude;
        noise->frequencyGain = _cameraParams.BoostNoiseFrequency;
    }
    UpdateFieldOfView(*live, *plane);
}

// Eases the live lens towards a target. Altitude zoom, when enabled, replaces speed zoom entirely.
void GameplayCameraController::UpdateFieldOfView(Engine::RigCamera& live, PlaneVehicle& plane) {
    Engine::Rigidbody* body = ResolveMainBody(&plane);
    float dt = Engine::Time::fixedDeltaTime();
    float& fov = live.lens.fieldOfView;
    if (_cameraParams.AltitudeZoom && _cameraParams.AltitudeZoom->Enabled && _altitudeZoomEnabled) {
        float altitude = body != nullptr ? body->position().y : plane.transform()->position().y;
        // Equal limits would divide by zero. With limits 0 and 100 and views 60 and 80, altitude
        // 25 gives 0.25 and a target of 65.
        float t = _minAltitude == _maxAltitude
                      ? 0.0f
                      : Engine::Mathf::Clamp01((altitude - _minAltitude) / (_maxAltitude - _minAltitude));
        float target = _minAltitudeFov + t * (_maxAltitudeFov - _minAltitudeFov);
        // A boost can widen the altitude view but never narrow it.
        if (isBoosting) target = std::max(target, rocketsBoostTargetFov);
        // Clamping the share to 1 prevents overshooting the target.
        fov += (target - fov) * Engine::Mathf::Clamp01(dt * _altitudeLerpSpeed);
        return;
    }
    float forwardSpeed = 0.0f;
    if (body != nullptr) {
        Engine::Vector3 forward = body->transform()->forward();
        // Only speed along the nose counts; sideways motion adds nothing and flying backwards is
        // negative.
        forwardSpeed = Engine::Vector3::Dot(body->velocity(), forward);
    }
    float target = isBoosting                                        ? rocketsBoostTargetFov
                   : forwardSpeed > _cameraParams.SpeedZoomThreshold ? _cameraParams.SpeedMaxFov
                                                                     : _cameraParams.SpeedBaseFov;
    // The target jumps at the threshold and this smooths it: a step of 0.02 s closes 2% of the
    // gap.
    fov += (target - fov) * Engine::Mathf::Clamp01(dt);
}

void GameplayCameraController::LateUpdate() {
    // Runs first because it may change the active flag tested next.
    SyncAdvancedPlaneFollowingState();
    if (_isAdvancedPlaneFollowingActive) UpdateAdvancedPlaneFollowTarget();
    // Tried each frame until a flight camera is live; the stored camera then stops further
    // attempts.
    if (IsPlaneCrashed() && !_crashViewCamera) BeginCrashViewOfLiveCamera();
}

}  // namespace Game::Features::GameplayCamera
