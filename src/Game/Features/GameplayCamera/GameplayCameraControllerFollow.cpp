// Which point of the plane the flight cameras (fly and rocket boost) follow and look at, the three
// follow modes, and the hidden follow target that the advanced mode steers with the plane's
// rotation.

#include <algorithm>
#include <limits>

#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Models/PlaneModels/PlaneModelPoints.h"
#include "engine/CameraRig/ComposerAim.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Features::GameplayCamera {

using PhysicsMode = PlaneFlight::PlaneVehicle::PhysicsMode;
using Config::GameplayCameraFollowMode;

namespace {

// Brings an angle into the range above -180 up to and including 180, so 350 becomes -10 and 180
// stays 180. The axis filter needs this: half of 350 would be a turn of 175 degrees, while half of
// -10 is the small turn that was meant.
float ToSignedEuler(float degrees) {
    float wrapped = Engine::Mathf::Repeat(degrees, 360.0f);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

}  // namespace

GameplayCameraController::PlaneVehicle* GameplayCameraController::targetVehicle() const {
    return _targetVehicle.get();
}

// False without a target vehicle, so callers need no null check of their own.
bool GameplayCameraController::IsPlaneCrashed() const {
    PlaneVehicle* plane = targetVehicle();
    return plane != nullptr && plane->physicsMode == PhysicsMode::Crashed;
}

Engine::Rigidbody* GameplayCameraController::ResolveMainBody(PlaneVehicle* vehicle) const {
    if (vehicle == nullptr) return nullptr;
    Models::PlaneModels::PlaneModel* model = vehicle->GetPlaneModel();
    return model != nullptr ? model->mainRigidbody.get() : nullptr;
}

// Tries the model's camera follow point first, then the transform of its main body, then the
// vehicle itself. Only a null vehicle gives null.
Engine::Transform* GameplayCameraController::ResolveFollowTarget(PlaneVehicle* vehicle) const {
    if (vehicle == nullptr) return nullptr;
    Models::PlaneModels::PlaneModel* model = vehicle->GetPlaneModel();
    if (model == nullptr) return vehicle->transform();
    if (Models::PlaneModels::PlaneModelPoints* points = model->planeModelPoints.get())
        if (Engine::Transform* point = points->cameraFollowPoint.get()) return point;
    if (Engine::Rigidbody* body = model->mainRigidbody.get()) return body->transform();
    return vehicle->transform();
}

// The configured mode is not enough: the plane must also be launched or flying. It reads the
// stored target vehicle, so a new vehicle has to be stored before this is asked.
bool GameplayCameraController::ShouldUseAdvancedPlaneFollowing() const {
    if (_followMode != GameplayCameraFollowMode::AdvancedPlaneFollowing) return false;
    PlaneVehicle* plane = targetVehicle();
    return plane != nullptr &&
           (plane->physicsMode == PhysicsMode::Launched || plane->physicsMode == PhysicsMode::Flying);
}

// After this the next update places the hidden target on its source again instead of turning it by
// a delta. The target object itself is kept.
void GameplayCameraController::ResetAdvancedTrackingState() {
    _advancedPlaneFollowStateInitialized = false;
    _advancedPlaneFollowHasPreviousSourceRotation = false;
}

Engine::Transform* GameplayCameraController::ResolveFollowTargetForVehicle(PlaneVehicle* vehicle) {
    Engine::Transform* base = ResolveFollowTarget(vehicle);
    Engine::Rigidbody* body = ResolveMainBody(vehicle);
    // The remembered rotation belongs to the old source and body. Kept across a change, the
    // difference between two planes would be applied as if it were one frame's turn.
    if (_advancedPlaneFollowSource.get() != base || _advancedPlaneFollowSourceRigidbody.get() != body) {
        _advancedPlaneFollowSource = base;
        _advancedPlaneFollowSourceRigidbody = body;
        ResetAdvancedTrackingState();
    }
    if (ShouldUseAdvancedPlaneFollowing()) {
        // The target must exist before the update, which returns at once without one. Updating
        // here puts it in place before a rig starts to follow it.
        Engine::Transform* target = EnsureAdvancedPlaneFollowTarget();
        UpdateAdvancedPlaneFollowTarget();
        return target;
    }
    // Dropping the state while the mode is off makes its next activation start from the plane's
    // rotation at that time, not from an old one.
    ResetAdvancedTrackingState();
    return base;
}

// Created on first use and then reused, also when the vehicle changes.
Engine::Transform* GameplayCameraController::EnsureAdvancedPlaneFollowTarget() {
    if (Engine::Transform* t = _advancedPlaneFollowTarget.get()) return t;
    // A plain scene object, kept out of the hierarchy views and never saved with the level.
    Engine::GameObject* go = Engine::GameObject::Create("__AdvancedPlaneFollowTarget");
    _advancedPlaneFollowTarget = go->transform();
    return go->transform();
}

// Notices when the plane enters or leaves the launched and flying modes by comparing the wanted
// state with the one last applied. The refresh stores the new state, so this acts once per change.
void GameplayCameraController::SyncAdvancedPlaneFollowingState() {
    PlaneVehicle* plane = targetVehicle();
    if (plane == nullptr) return;
    if (ShouldUseAdvancedPlaneFollowing() != _isAdvancedPlaneFollowingActive) RefreshFollowTargets(plane);
}

// The position is copied from the source on each call, while the rotation is built up from
// filtered turns of the body. A second call in the same frame finds no new turn and adds nothing,
// so the refresh and the frame update may both call it.
void GameplayCameraController::UpdateAdvancedPlaneFollowTarget() {
    Engine::Transform* source = _advancedPlaneFollowSource.get();
    Engine::Transform* target = _advancedPlaneFollowTarget.get();
    if (source == nullptr || target == nullptr) return;
    Engine::Vector3 position = source->position();
    Engine::Rigidbody* body = _advancedPlaneFollowSourceRigidbody.get();
    Engine::Quaternion bodyRotation = body != nullptr ? body->transform()->rotation() : source->rotation();
    // The first call after a reset takes the source's full rotation and only records the body's.
    // The two can differ, since a follow point may be turned against the body; later turns are
    // added on top of that start.
    if (!_advancedPlaneFollowStateInitialized) {
        target->SetPositionAndRotation(position, source->rotation());
        _advancedPlaneFollowPreviousSourceRotation = bodyRotation;
        _advancedPlaneFollowHasPreviousSourceRotation = true;
        _advancedPlaneFollowStateInitialized = true;
        return;
    }
    Engine::Quaternion previous = _advancedPlaneFollowHasPreviousSourceRotation
                                      ? _advancedPlaneFollowPreviousSourceRotation
                                      : bodyRotation;
    // The turn since the last frame in the body's own axes, so that the filter's x, y and z are
    // the plane's pitch, yaw and roll and a full filter turns the target exactly with the body.
    Engine::Quaternion delta = Engine::Quaternion::Inverse(previous) * bodyRotation;
    Engine::Quaternion rotation = ApplyAdvancedFollowRotationDelta(
        target->rotation(), delta, _advancedPlaneFollowingConfig.RotationAxis);
    target->SetPositionAndRotation(position, rotation);
    // Stored on every update so that the next delta covers only the turn made since this one.
    _advancedPlaneFollowPreviousSourceRotation = bodyRotation;
    _advancedPlaneFollowHasPreviousSourceRotation = true;
}

// Adds a turn to the current rotation, with each axis scaled by its factor. With a y factor of
// 0.5, a yaw of 350 degrees counts as -10 and adds -5. The result is normalised because it comes
// back as the current rotation next time, and rounding errors would otherwise pile up.
Engine::Quaternion GameplayCameraController::ApplyAdvancedFollowRotationDelta(Engine::Quaternion current,
                                                                              Engine::Quaternion delta,
                                                                              Engine::Vector3 axis) {
    constexpr float kOne = 1e-4f;
    // With all three factors at 1 the delta is used as it is, which spares it the way through
    // Euler angles and back.
    if (std::fabs(axis.x - 1.0f) <= kOne && std::fabs(axis.y - 1.0f) <= kOne &&
        std::fabs(axis.z - 1.0f) <= kOne)
        return (current * delta).normalized();
    // With all factors at zero the target keeps its rotation and only its position follows the
    // plane.
    if (axis.sqrMagnitude() <= std::numeric_limits<float>::denorm_min()) return current;
    Engine::Vector3 e = delta.eulerAngles();
    Engine::Vector3 scaled{ToSignedEuler(e.x) * axis.x, ToSignedEuler(e.y) * axis.y,
                           ToSignedEuler(e.z) * axis.z};
    return (current * Engine::Quaternion::Euler(scaled)).normalized();
}

// ---- refreshing ------------------------------------------------------------------------------------

GameplayCameraController::VirtualCamera* GameplayCameraController::LiveFlightCamera() const {
    Engine::CameraBrain* brain = cameraBrain.get();
    if (brain == nullptr) return nullptr;
    Engine::RigCamera* live = brain->activeVirtualCamera();
    if (live == nullptr) return nullptr;
    // The brain knows only the rig, so the rig is matched to the flight camera that owns it. Null
    // means that something else is live, for example the slingshot camera.
    for (VirtualCamera* c : {flyModeVirtualCamera.get(), rocketsBoostVirtualCamera.get()})
        if (c != nullptr && c->rig() == live) return c;
    return nullptr;
}

// Null clears the stored vehicle, but the refresh then returns at once and the rigs keep the
// follow targets they had.
void GameplayCameraController::SetCameraTarget(PlaneVehicle* vehicle) {
    _targetVehicle = vehicle;
    RefreshFollowTargets(vehicle);
}

// The order matters: the vehicle is stored first because the choice of follow target reads it, and
// the active flag is set before the loop because the follow direction of each camera depends on
// it.
void GameplayCameraController::RefreshFollowTargets(PlaneVehicle* vehicle) {
    if (vehicle == nullptr) return;
    _targetVehicle = vehicle;
    Engine::Transform* follow = ResolveFollowTargetForVehicle(vehicle);
    _isAdvancedPlaneFollowingActive = ShouldUseAdvancedPlaneFollowing();

    // After a crash the live flight camera gets its target through SetCurrentCameraFollow, and the
    // loop leaves its follow alone. The other flight camera is still assigned directly.
    VirtualCamera* crashedLive = nullptr;
    if (vehicle->physicsMode == PhysicsMode::Crashed) {
        crashedLive = LiveFlightCamera();
        if (crashedLive != nullptr) SetCurrentCameraFollow(follow);
    } else {
        // In any other mode the crash view's own aim and its late update system must go, or they
        // would keep acting on the camera during the next flight.
        EndCrashView();
    }
    for (VirtualCamera* camera : {flyModeVirtualCamera.get(), rocketsBoostVirtualCamera.get()}) {
        if (camera == nullptr || camera->rig() == nullptr) continue;
        if (camera != crashedLive) camera->rig()->follow = follow;
        ApplyFollowDirectionForVirtualCamera(camera);
    }
}

void GameplayCameraController::ApplyFollowDirectionConfig() {
    const auto& record = _cameraParams.FollowDirection;
    _followMode = GameplayCameraFollowMode::PlaneFollowing;
    if (record) {
        int mode = static_cast<int>(record->Mode);
        // A mode outside 0 to 2, such as 3 or -1 from a configuration, leaves plane following in
        // force.
        if (mode >= 0 && mode <= 2) _followMode = record->Mode;
    }
    // Without an advanced block the defaults of the config type are used, and they pass through
    // the same limits as configured values.
    Config::GameplayCameraAdvancedPlaneFollowingConfig advanced;
    if (record && record->AdvancedPlaneFollowing) advanced = *record->AdvancedPlaneFollowing;
    auto clamp01 = [](Engine::Vector3 v) {
        return Engine::Vector3{Engine::Mathf::Clamp01(v.x), Engine::Mathf::Clamp01(v.y),
                               Engine::Mathf::Clamp01(v.z)};
    };
    auto atLeast0 = [](Engine::Vector3 v) {
        return Engine::Vector3{std::max(v.x, 0.0f), std::max(v.y, 0.0f), std::max(v.z, 0.0f)};
    };
    // Rotation factors are held between 0 and 1, so 1.5 becomes 1 and the target never turns
    // further than the plane. Dampings have only a lower limit of 0.
    _advancedPlaneFollowingConfig.RotationAxis = clamp01(advanced.RotationAxis);
    _advancedPlaneFollowingConfig.PositionDamping = atLeast0(advanced.PositionDamping);
    _advancedPlaneFollowingConfig.RotationDamping = atLeast0(advanced.RotationDamping);
    _advancedPlaneFollowingConfig.EnableCrashHorizonAlignment = advanced.EnableCrashHorizonAlignment;
    ResetAdvancedTrackingState();

    PlaneVehicle* plane = targetVehicle();
    // The advanced branch below looks at this source, so it is resolved before the cameras are set
    // up.
    if (_followMode == GameplayCameraFollowMode::AdvancedPlaneFollowing && plane != nullptr)
        _advancedPlaneFollowSource = ResolveFollowTarget(plane);
    _isAdvancedPlaneFollowingActive = ShouldUseAdvancedPlaneFollowing();
    ApplyFollowDirectionForVirtualCamera(flyModeVirtualCamera.get());
    ApplyFollowDirectionForVirtualCamera(rocketsBoostVirtualCamera.get());
}

// Chooses binding, damping, aim and look-at target for one camera. A crash comes before any follow
// mode, then target direction, then active advanced following; the rest use the recorded defaults.
// Each mode restores what an earlier one may have changed before it sets its own values.
void GameplayCameraController::ApplyFollowDirectionForVirtualCamera(VirtualCamera* camera) {
    if (camera == nullptr || camera->rig() == nullptr) return;
    Engine::FollowBody* body = camera->body();
    if (body == nullptr) return;
    Engine::RigCamera* rig = camera->rig();
    PlaneVehicle* plane = targetVehicle();

    if (IsPlaneCrashed()) {
        AlignCrashCameraTargets(camera);
        return;
    }
    if (_followMode == GameplayCameraFollowMode::TargetDirection) {
        RestoreAimDefaults(camera);
        RestoreBodyDefaults(camera);
        body->bindingMode = Engine::FollowBindingMode::LockToTargetWithWorldUp;
        rig->lookAt = plane != nullptr ? plane->transform() : nullptr;
        return;
    }
    // Tests the active flag, not the configured mode: while the advanced mode is chosen but the
    // plane is not yet launched, the camera runs on its defaults.
    if (_isAdvancedPlaneFollowingActive) {
        // Needed although most body values are overwritten next: the angular damping is not among
        // them.
        RestoreBodyDefaults(camera);
        const auto& a = _advancedPlaneFollowingConfig;
        body->bindingMode = Engine::FollowBindingMode::LockToTarget;
        body->angularDampingMode = Engine::AngularDampingMode::Euler;
        body->xDamping = a.PositionDamping.x;
        body->yDamping = a.PositionDamping.y;
        body->zDamping = a.PositionDamping.z;
        body->pitchDamping = a.RotationDamping.x;
        body->yawDamping = a.RotationDamping.y;
        body->rollDamping = a.RotationDamping.z;
        if (Engine::ComposerAim* aim = camera->composer()) {
            // Keep the plane centred.
            aim->horizontalDamping = aim->verticalDamping = 0.0f;
            aim->screenX = aim->screenY = 0.5f;
            aim->deadZoneWidth = aim->deadZoneHeight = 0.0f;
            aim->softZoneWidth = aim->softZoneHeight = 0.0f;
            aim->biasX = aim->biasY = 0.0f;
        } else if (camera->lookAtAim() == nullptr) {
            // Only a camera with no aim at all gets one. It is listed so that RestoreAimDefaults
            // later removes this added aim and not one that belongs to the camera.
            rig->gameObject()->AddComponent<Engine::LookAtAim>();
            _camerasWithAddedAim.emplace_back(camera);
        }
        Engine::Transform* source = _advancedPlaneFollowSource.get();
        // The camera follows the hidden target but looks at the real source.
        rig->lookAt = source != nullptr ? source : (plane != nullptr ? plane->transform() : nullptr);
        return;
    }
    // Without recorded defaults the look-at target is cleared.
    const VirtualCameraDefaults* d = GetDefaults(camera);
    if (d != nullptr && d->hasBody) RestoreBodyDefaults(camera);
    RestoreAimDefaults(camera);
    rig->lookAt = d != nullptr ? d->LookAt.get() : nullptr;
}

void GameplayCameraController::RestoreBodyDefaults(VirtualCamera* camera) {
    if (camera == nullptr) return;
    Engine::FollowBody* body = camera->body();
    const VirtualCameraDefaults* d = GetDefaults(camera);
    if (body == nullptr || d == nullptr || !d->hasBody) return;
    body->xDamping = d->XDamping;
    body->yDamping = d->YDamping;
    body->zDamping = d->ZDamping;
    body->bindingMode = d->BindingMode;
    body->angularDampingMode = d->AngularDampingMode;
    body->pitchDamping = d->PitchDamping;
    body->yawDamping = d->YawDamping;
    body->rollDamping = d->RollDamping;
    body->angularDamping = d->AngularDamping;
}

// Does two independent jobs: it gives a composer its recorded values back, and it removes a
// look-at aim that the advanced mode added. The second also works for a camera without recorded
// defaults.
void GameplayCameraController::RestoreAimDefaults(VirtualCamera* camera) {
    if (camera == nullptr) return;
    const VirtualCameraDefaults* d = GetDefaults(camera);
    if (Engine::ComposerAim* aim = camera->composer(); aim != nullptr && d != nullptr && d->hasAim) {
        aim->horizontalDamping = d->HorizontalDamping;
        aim->verticalDamping = d->VerticalDamping;
        aim->screenX = d->ScreenX;
        aim->screenY = d->ScreenY;
        aim->deadZoneWidth = d->DeadZoneWidth;
        aim->deadZoneHeight = d->DeadZoneHeight;
        aim->softZoneWidth = d->SoftZoneWidth;
        aim->softZoneHeight = d->SoftZoneHeight;
        aim->biasX = d->BiasX;
        aim->biasY = d->BiasY;
    }
    auto added = std::find_if(_camerasWithAddedAim.begin(), _camerasWithAddedAim.end(),
                              [camera](const Engine::Ref<VirtualCamera>& r) { return r.get() == camera; });
    if (added == _camerasWithAddedAim.end()) return;
    _camerasWithAddedAim.erase(added);
    if (Engine::LookAtAim* look = camera->lookAtAim()) {
        // Switched off first, so that it stops aiming whenever the destruction takes effect.
        look->SetEnabled(false);
        Engine::Object::Destroy(look);
    }
}

// ---- follow operations -----------------------------------------------------------------------------

void GameplayCameraController::SetCurrentCameraDamping(float xDamping, float yDamping, float zDamping) {
    // These values last only until RestoreBodyDefaults or the advanced mode next writes the
    // dampings of this camera.
    VirtualCamera* camera = GetCurrentVirtualCamera();
    Engine::FollowBody* body = camera != nullptr ? camera->body() : nullptr;
    if (body == nullptr) return;
    body->xDamping = xDamping;
    body->yDamping = yDamping;
    body->zDamping = zDamping;
}

// Only the follow target is cleared, not the look-at target. The next refresh with a vehicle sets
// it again.
void GameplayCameraController::ClearFlyModeCameraFollow() {
    if (VirtualCamera* fly = flyModeVirtualCamera.get(); fly != nullptr && fly->rig() != nullptr)
        fly->rig()->follow = nullptr;
}

// Acts only while the slingshot camera is the current one. Unlike the flight cameras it has no
// fallback: without a follow point the follow target becomes null.
void GameplayCameraController::TryResetSlingshotCameraAfterReload(PlaneVehicle* vehicle) {
    VirtualCamera* slingshot = slingshotModeVirtualCamera.get();
    if (slingshot == nullptr || slingshot->rig() == nullptr || GetCurrentVirtualCamera() != slingshot) return;
    Engine::Transform* point = nullptr;
    if (vehicle != nullptr) {
        if (Models::PlaneModels::PlaneModel* model = vehicle->GetPlaneModel())
            if (Models::PlaneModels::PlaneModelPoints* points = model->planeModelPoints.get())
                point = points->cameraFollowPoint.get();
    }
    slingshot->rig()->follow = point;
    slingshot->rig()->lookAt = nullptr;
    // Switched off and on only after the targets are set, so that the camera comes back with them
    // in place.
    slingshot->Toggle(false);
    slingshot->Toggle(true);
}

}  // namespace Game::Features::GameplayCamera
