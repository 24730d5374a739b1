/*
 * Tilts physics gravity and the fly camera with the ground under the plane in two stages: Update
 * turns a pair of downward rays into target values, and LateUpdate eases the live values towards
 * them. Signals switch the tilt on and off. The values Activate saves are both the base from which
 * each camera tilt is computed and the state Deactivate returns to. The active and resetting flags
 * are never set together, so a frame runs either the easing or the return.
 */
#include "Game/Others/VirtualCamera/FlyVirtualCameraTerrainAlignedHorizon.h"

#include <algorithm>
#include <cmath>

#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/CameraTerrainAlignedHorizonTriggerEnteredSignal.h"
#include "Game/Signals/CameraTerrainAlignedHorizonTriggerExitedSignal.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Others::VirtualCamera {

using Core::GameStates::GameState;
using Halvorn::SignalHub::SignalHub;

namespace {

// Share of the remaining way to cover in dt. The exponential makes the result independent of the
// frame rate for a fixed target: at rate 8, one step of 0.02 s covers 1 - e^-0.16, about 0.148,
// and two steps of 0.01 s cover the same.
float SmoothFraction(float dt, float rate) {
    return 1.0f - std::exp(-dt * rate);
}

// Maps 0..1 onto 0..1 with no speed at either end: 0.25 gives about 0.146 and 0.5 gives 0.5.
float InOutSine(float t) {
    return -(Engine::Mathf::Cos(Engine::Mathf::PI * t) - 1.0f) * 0.5f;
}

}  // namespace

void FlyVirtualCameraTerrainAlignedHorizon::Inject(Engine::Resolver& resolver) {
    _gameStateMachine = resolver.Resolve<Core::GameStates::IGameStateMachine>();
}

void FlyVirtualCameraTerrainAlignedHorizon::Start() {
    // The follow body is looked up only here; without one, Activate refuses to start.
    if (VirtualCamera* fly = flyVirtualCamera.get()) _flyBody = fly->body();
    SignalHub::Get<Signals::CameraTerrainAlignedHorizonTriggerEnteredSignal>().AddListener(
        this, [this] { Activate(); });
    SignalHub::Get<Signals::CameraTerrainAlignedHorizonTriggerExitedSignal>().AddListener(
        this, [this] { Deactivate(); });
    SignalHub::Get<Signals::PlaneCrashedSignal>().AddListener(this, [this] { Deactivate(); });
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().AddListener(this,
                                                                        [this](const int&) { Deactivate(); });
    SignalHub::Get<Signals::PlaneCreatedSignal>().AddListener(
        this, &FlyVirtualCameraTerrainAlignedHorizon::OnPlaneCreated);
    SignalHub::Get<Signals::GameStateChangedSignal>().AddListener(
        this, &FlyVirtualCameraTerrainAlignedHorizon::OnGameStateChanged);
}

// A null plane or model clears the body, and the next probe then searches the scene for one.
void FlyVirtualCameraTerrainAlignedHorizon::OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* plane) {
    Models::PlaneModels::PlaneModel* model = plane != nullptr ? plane->GetPlaneModel() : nullptr;
    _planeBody = model != nullptr ? model->mainRigidbody.get() : nullptr;
}

void FlyVirtualCameraTerrainAlignedHorizon::OnGameStateChanged(GameState, GameState next) {
    if (next == GameState::Failed || next == GameState::Completed) Deactivate();
}

void FlyVirtualCameraTerrainAlignedHorizon::Activate() {
    // A plane with several part colliders announces several entries. A second one must not save
    // the already tilted gravity and camera as the defaults.
    if (_isActive) return;
    if (_gameStateMachine == nullptr || !_gameStateMachine->Is(GameState::InFlight)) return;
    VirtualCamera* fly = flyVirtualCamera.get();
    Engine::FollowBody* body = _flyBody.get();
    if (fly == nullptr || fly->rigTransform() == nullptr || body == nullptr) return;
    _isActive = true;
    _resetting = false;
    _defaultGravity = Engine::Physics::gravity();
    _defaultCameraOffset = body->followOffset;
    _defaultCameraRotation = fly->rigTransform()->localRotation();
    // Until the first pair of probes hits, the targets hold the values of the moment.
    _targetGravity = _defaultGravity;
    _targetCameraOffset = _defaultCameraOffset;
    _targetCameraRotation = _defaultCameraRotation;
}

void FlyVirtualCameraTerrainAlignedHorizon::Deactivate() {
    // Exit, crash, finish line and state change can all arrive for one flight. Only the first
    // acts, so a later one cannot restart the camera's return.
    if (!_isActive) return;
    _isActive = false;
    // Comes before the camera checks, so gravity is restored even when the camera is gone.
    Engine::Physics::SetGravity(_defaultGravity);
    VirtualCamera* fly = flyVirtualCamera.get();
    Engine::FollowBody* body = _flyBody.get();
    if (fly == nullptr || fly->rigTransform() == nullptr || body == nullptr) {
        _resetting = false;
        return;
    }
    _resetting = true;  // replaces a return already running
    _resetElapsed = 0.0f;
    // The return starts from where the easing has got to, not from the target, so the camera does
    // not jump.
    _resetFromOffset = body->followOffset;
    _resetFromRotation = fly->rigTransform()->localRotation();
}

void FlyVirtualCameraTerrainAlignedHorizon::Update() {
    // The probes run here, before the blob shadows' ray batch goes out at the end of the update
    // phase: a query while it is out would have to wait for it.
    if (_isActive) Probe();
}

void FlyVirtualCameraTerrainAlignedHorizon::LateUpdate() {
    float dt = Engine::Time::deltaTime();
    if (_isActive) {
        Smooth(dt);
    } else if (_resetting) {
        StepReset(dt);
    }
}

void FlyVirtualCameraTerrainAlignedHorizon::Probe() {
    float now = Engine::Time::time();
    if (now - _lastRaycastTime < raycastTimeRate) return;
    // Stamped before the rays are cast, so a miss also waits a full interval before the next try.
    _lastRaycastTime = now;
    Engine::Vector3 rear, front;
    // A slope needs both points; if either ray misses, the previous targets stay in force.
    if (!Raycast(0.0f, rear) || !Raycast(planeForwardCastOffset, front)) return;

    Engine::Vector3 slope = front - rear;
    // Points that almost coincide give a zero slope, which leaves tiltedUp equal to plain up.
    slope = slope.magnitude() < 1e-5f ? Engine::Vector3::zero() : slope.normalized();
    Engine::Vector3 up = Engine::Vector3::up();
    // Removes from up its part along the slope, leaving the ground's normal in the vertical plane
    // of the two rays. For ground 30 m higher 40 m ahead, the slope is 0.8 forward and 0.6 up,
    // tiltedUp is 0.6 back and 0.8 up, and the wanted gravity is 24 forward and 32 down.
    Engine::Vector3 tiltedUp = (up - slope * Engine::Vector3::Dot(up, slope)).normalized();
    Engine::Vector3 wanted = tiltedUp * -TILTED_GRAVITY;
    // With the default settings, 20 degrees per second times 0.05 s allows 1 degree per probe,
    // converted because RotateTowards takes radians. The turn starts from the live gravity, not
    // the last target, so a probe never sets the target further than this from the gravity in
    // force.
    float maxRadians = gravityMaxAngularChangeRate * raycastTimeRate * Engine::Mathf::Deg2Rad;
    Engine::Vector3 turned =
        Engine::Vector3::RotateTowards(Engine::Physics::gravity(), wanted, maxRadians, 0.0f);
    Engine::Vector3 direction = turned.normalized();
    // A normalised vector has a squared length of 1, so only a turn without a usable direction, as
    // from zero gravity, falls back to the wanted one.
    if (direction.sqrMagnitude() < 0.5f) direction = wanted.normalized();
    _targetGravity = direction * TILTED_GRAVITY;

    // Measured from the saved gravity and applied to the saved offset and rotation, so successive
    // probes do not pile up error.
    Engine::Quaternion tilt = Engine::Quaternion::FromToRotation(_defaultGravity.normalized(), direction);
    _targetCameraOffset = tilt * _defaultCameraOffset;
    _targetCameraRotation = (tilt * _defaultCameraRotation).normalized();
}

// Casts straight down from the plane's height, distance metres ahead along the camera's level
// heading, and gives the nearest hit. Returns false and leaves point untouched when there is no
// plane body or no hit.
bool FlyVirtualCameraTerrainAlignedHorizon::Raycast(float distance, Engine::Vector3& point) {
    Engine::Rigidbody* body = _planeBody.get();
    // Takes the first active model with a main rigidbody and keeps it, so later probes skip the
    // search.
    if (body == nullptr) {
        for (Models::PlaneModels::PlaneModel* model :
             Engine::GameObject::FindObjectsOfType<Models::PlaneModels::PlaneModel>()) {
            if (!model->isActiveAndEnabled() || !model->mainRigidbody) continue;
            _planeBody = body = model->mainRigidbody.get();
            break;
        }
    }
    if (body == nullptr) return false;
    Engine::Vector3 origin = body->position();
    if (VirtualCamera* fly = flyVirtualCamera.get(); fly != nullptr && fly->rigTransform() != nullptr) {
        Engine::Vector3 forward = fly->rigTransform()->forward();
        // Flattened so that the camera's pitch does not shorten the distance. A camera looking
        // straight down has no heading, and the ray then falls from the plane itself.
        forward.y = 0.0f;
        if (forward.sqrMagnitude() > 1e-10f) origin += forward.normalized() * distance;
    }
    int mask = Engine::Physics::AllLayers;
    int planeLayer = Engine::LayerMask::NameToLayer("Plane");
    // Keeps colliders on the plane's layer from counting as ground. The check matters because an
    // unknown layer name gives a negative number, which must not be used as a shift.
    if (planeLayer >= 0) mask &= ~(1 << planeLayer);
    int count = Engine::Physics::RaycastNonAlloc(origin, Engine::Vector3::down(), _hits,
                                                 Engine::Mathf::Infinity, mask);
    if (count <= 0) return false;
    // The hits are not in order of distance, so the nearest has to be searched for.
    int nearest = 0;
    for (int i = 1; i < count; ++i)
        if (_hits[static_cast<size_t>(i)].distance < _hits[static_cast<size_t>(nearest)].distance)
            nearest = i;
    point = _hits[static_cast<size_t>(nearest)].point;
    return true;
}

void FlyVirtualCameraTerrainAlignedHorizon::Smooth(float dt) {
    // Eased ahead of the camera checks, so gravity follows the slope even without a camera.
    Engine::Physics::SetGravity(Engine::Vector3::Slerp(Engine::Physics::gravity(), _targetGravity,
                                                       SmoothFraction(dt, gravitySmooth)));
    VirtualCamera* fly = flyVirtualCamera.get();
    Engine::FollowBody* body = _flyBody.get();
    if (fly == nullptr || fly->rigTransform() == nullptr || body == nullptr) return;
    body->followOffset = Engine::Vector3::Slerp(body->followOffset, _targetCameraOffset,
                                                SmoothFraction(dt, cameraOffsetSmooth));
    Engine::Transform* t = fly->rigTransform();
    t->SetLocalRotation(Engine::Quaternion::Slerp(t->localRotation(), _targetCameraRotation,
                                                  SmoothFraction(dt, cameraRotationSmooth)));
}

void FlyVirtualCameraTerrainAlignedHorizon::StepReset(float dt) {
    VirtualCamera* fly = flyVirtualCamera.get();
    Engine::FollowBody* body = _flyBody.get();
    if (fly == nullptr || fly->rigTransform() == nullptr || body == nullptr) {
        _resetting = false;
        return;
    }
    // A resetDuration of zero makes t 1 on the first step, so the division is never reached.
    _resetElapsed += dt;
    // Frame steps that add up a hair short still finish on the frame they should.
    float t = _resetElapsed >= resetDuration - 1e-4f ? 1.0f : _resetElapsed / resetDuration;
    float e = InOutSine(t);
    body->followOffset = Engine::Vector3::LerpUnclamped(_resetFromOffset, _defaultCameraOffset, e);
    fly->rigTransform()->SetLocalRotation(
        Engine::Quaternion::Slerp(_resetFromRotation, _defaultCameraRotation, e));
    // At t = 1 the ease is 1 as well, so the last step has put the camera on the saved values.
    if (t >= 1.0f) _resetting = false;
}

}  // namespace Game::Others::VirtualCamera
