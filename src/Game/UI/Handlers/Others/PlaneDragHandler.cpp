/*
 * Turns a press on the plane into a drag and decides on release between a launch and a glide back
 * to the start. A created-plane signal stores the plane and its start pose, and a game state
 * signal opens or closes dragging. A press records the finger's offset and a gain, Update then
 * writes the main body's transform each frame, and ReleaseDrag starts one of two routines. Drag,
 * reset and launch share that transform and the start pose, so the plane must be set up before a
 * press can do anything.
 */
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Game/Data/LevelData.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Markers/RampColliderMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/Utils/Others/Extensions.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Input.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/UI/CanvasGroup.h"
#include "platform/Haptics/Haptics.h"

namespace Game::UI::Handlers::Others {

using Engine::Rigidbody;
using Engine::Vector3;
using Halvorn::SignalHub::SignalHub;
using GameState = Core::GameStates::GameState;
using PhysicsMode = Features::PlaneFlight::PlaneVehicle::PhysicsMode;

// The events are static and so outlive a single handler; without clearing, listeners left from an
// earlier use would still be called.
void PlaneDragHandler::ResetStaticEvents() {
    onDraggingPlane.Clear();
    onAboutToLaunchPlane.Clear();
    onTriggeredReleaseConnections.Clear();
    onLaunchedPlane.Clear();
    onResetPlane.Clear();
}

void PlaneDragHandler::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
    context = resolver.Resolve<Seams::IPlaneDragHandlerContext>();
}

// A cloned handler must point at the cloned scene objects, so each Ref declared in the class is
// passed through the map; a Ref added later needs its line here too.
void PlaneDragHandler::OnCloned(const Engine::CloneMap& map) {
    map.Remap(planeLookAtPoint);
    map.Remap(slingshotPolesParent);
    map.Remap(minPlanePositionZPoint);
    map.Remap(plane);
    map.Remap(canvasGroup);
}

// ---- lifecycle -------------------------------------------------------------------------------------

void PlaneDragHandler::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void PlaneDragHandler::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void PlaneDragHandler::SubscribeToEvents() {
    // The flag keeps adding and removing paired, so a second call, whether from OnEnable or from
    // outside, does not register the same listeners again.
    if (_subscribed) return;
    _subscribed = true;
    SignalHub::Get<Signals::PlaneCreatedSignal>().AddListener(this, &PlaneDragHandler::SetupPlaneReferences);
    SignalHub::Get<Signals::GameStateChangedSignal>().AddListener(this,
                                                                  &PlaneDragHandler::OnGameStateChanged);
}

void PlaneDragHandler::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    SignalHub::Get<Signals::PlaneCreatedSignal>().RemoveListener(this,
                                                                 &PlaneDragHandler::SetupPlaneReferences);
    SignalHub::Get<Signals::GameStateChangedSignal>().RemoveListener(this,
                                                                     &PlaneDragHandler::OnGameStateChanged);
}

void PlaneDragHandler::Start() {
    CheckLaunchMultipliers();
}

// Ends with the scene's own multipliers in every case: when level data is absent, when it agrees
// and when it differs. Level data serves as a cross-check, and a mismatch is logged as an error
// without stopping the handler.
void PlaneDragHandler::CheckLaunchMultipliers() {
    const Data::LevelData* level = context != nullptr ? context->GetActiveSceneLevelData() : nullptr;
    if (level == nullptr) {
        // Without level data there is nothing to compare with: the scene's own values serve.
        initialLaunchSpeedMultiplier = minLaunchSpeedMultiplier;
        launchSpeedMultiplierFactorPerLevel = extraLaunchSpeedMultiplierPerSlingshotLevel;
        Engine::Debug::LogWarning(
            "[PlaneDragHandler] No level data for the active scene; using the scene's launch multipliers.");
        return;
    }
    initialLaunchSpeedMultiplier = level->initialLaunchSpeedMultiplier;
    launchSpeedMultiplierFactorPerLevel = level->launchSpeedMultiplierFactorPerLevel;
    // The comparison is exact, with no tolerance, so both places must hold the same float values
    // to pass.
    if (initialLaunchSpeedMultiplier == minLaunchSpeedMultiplier &&
        launchSpeedMultiplierFactorPerLevel == extraLaunchSpeedMultiplierPerSlingshotLevel)
        return;
    initialLaunchSpeedMultiplier = minLaunchSpeedMultiplier;
    launchSpeedMultiplierFactorPerLevel = extraLaunchSpeedMultiplierPerSlingshotLevel;
    const std::string text =
        "[PlaneDragHandler] Invalid or mismatched launch multipliers: level data: " + level->levelName +
        "scene: " + level->scenePath + ", level name: " + level->levelName + ". ";
    Engine::Debug::LogError(text, this);
    // Raised as the frame loop would report it; the handler keeps working with its own values.
    Engine::Debug::LogException(std::runtime_error(text), this);
}

// The start pose is read once, when the plane is announced, and is what the reset returns to and
// what the launch measures its pull from. If the plane has no main body yet, the earlier pose
// stays in place.
void PlaneDragHandler::SetupPlaneReferences(PlaneVehicle* vehicle) {
    plane = vehicle;
    if (Rigidbody* body = MainBody()) {
        startingPlanePosition = body->transform()->position();
        startingPlaneRotation = body->transform()->rotation();
    }
}

void PlaneDragHandler::OnGameStateChanged(GameState, GameState next) {
    // Other states leave the flag as it was; from Launch, it takes Idle to close dragging again.
    if (next == GameState::Launch)
        isLaunchState = true;
    else if (next == GameState::Idle)
        isLaunchState = false;
}

// Looked up afresh on each call, because the plane, its model or its body may be gone between
// frames. A non-null result also proves that plane is set, which callers rely on when they use
// plane without a check.
Rigidbody* PlaneDragHandler::MainBody() const {
    PlaneVehicle* vehicle = plane.get();
    if (vehicle == nullptr) return nullptr;
    Models::PlaneModels::PlaneModel* model = vehicle->GetPlaneModel();
    return model != nullptr ? model->mainRigidbody.get() : nullptr;
}

// ---- geometry --------------------------------------------------------------------------------------

float PlaneDragHandler::GetMaxPlanePositionZ() const {
    const Engine::Transform* poles = slingshotPolesParent.get();
    return (poles != nullptr ? poles->position().z : 0.0f) + FrontLimitOffset;
}

float PlaneDragHandler::GetMinPlanePositionZ() const {
    const Engine::Transform* point = minPlanePositionZPoint.get();
    // Without a rear point both limits coincide: the drag is pinned to the front limit, the
    // stretch is 0 and a release cannot launch.
    return point != nullptr ? point->position().z : GetMaxPlanePositionZ();
}

float PlaneDragHandler::GetSlingshotStretchPercentage() {
    const float front = GetMaxPlanePositionZ();
    const float rear = GetMinPlanePositionZ();
    // Equal limits would divide by zero below.
    if (front == rear) return 0.0f;
    Rigidbody* body = MainBody();
    if (body == nullptr) return 0.0f;
    // Numerator and divisor are both negative behind the front limit. With front 10, rear -10 and
    // the body at z -5 this gives -15 / -20 = 0.75. The clamp that follows keeps positions outside
    // the limits within 0 to 1.
    const float stretch = (body->transform()->position().z - front) / (rear - front);
    return std::min(std::max(stretch, 0.0f), 1.0f);
}

// Linear in the level: with the default settings of 22 and 0.4, level 3 gives 3 * 0.4 + 22 = 23.2.
float PlaneDragHandler::GetLaunchSpeedMultiplierAtSlingshotUpgradeLevel(int slingshotUpgradeLevel) const {
    return static_cast<float>(slingshotUpgradeLevel) * launchSpeedMultiplierFactorPerLevel +
           initialLaunchSpeedMultiplier;
}

// Without a context the level counts as 0, so the launch uses the base multiplier alone.
int PlaneDragHandler::CurrentSlingshotLevel() const {
    return context != nullptr
               ? context->GetCurrentLevelUpgradeLevel(Managers::Upgrades::UpgradeType::Slingshot)
               : 0;
}

bool PlaneDragHandler::GetScreenPointToWorldPointAtPositionY(Engine::Vector2 screenPoint, float positionY,
                                                             Vector3& worldPoint) {
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return false;
    const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // A ray almost parallel to the horizontal plane would make the division below blow up, so it
    // counts as no intersection and worldPoint stays untouched.
    if (std::abs(ray.direction.y) < 1e-6f) return false;
    // Solves for the ray length at which the height equals positionY. From a camera at y 10 with
    // direction.y -0.5, reaching y 0 takes t = -10 / -0.5 = 20.
    const float t = (positionY - camera->transform()->position().y) / ray.direction.y;
    worldPoint = camera->transform()->position() + ray.direction * t;
    return true;
}

bool PlaneDragHandler::GetRelativePlaneTouchToWorldPosition(Vector3& worldPoint) const {
    Rigidbody* body = MainBody();
    if (body == nullptr) return false;
    const Vector3 mouse = Engine::Input::mousePosition();
    // Projecting at the body's own height keeps finger and plane on the same horizontal level, so
    // their difference is a plain offset.
    return GetScreenPointToWorldPointAtPositionY({mouse.x, mouse.y}, body->transform()->position().y,
                                                 worldPoint);
}

void PlaneDragHandler::MakePlaneLookAtPlaneLookAtPoint() {
    Rigidbody* body = MainBody();
    const Engine::Transform* lookAt = planeLookAtPoint.get();
    if (body == nullptr || lookAt == nullptr) return;
    const Vector3 direction = Utils::Others::Extensions::GetDirectionToPosition(
        body->transform()->position(), lookAt->position(), true, true, true);
    // With the plane practically on the look-at point there is no heading to compute, so the
    // current rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    const float yaw = Engine::Quaternion::LookRotation(direction).eulerAngles().y;
    Engine::Transform* t = body->transform();
    const Vector3 euler = t->eulerAngles();
    // Just the yaw is replaced; pitch and roll keep their values, so a plane resting on a slope is
    // not levelled by the drag.
    t->SetRotation(Engine::Quaternion::Euler(euler.x, yaw, euler.z));
}

// ---- touch, drag and release -----------------------------------------------------------------------

void PlaneDragHandler::Update() {
    // The lift is handled first and clears inputtingDragPlane, so the plane is not moved again in
    // the frame in which the finger leaves.
    if (Engine::Input::GetMouseButtonUp(0)) OnPointerUp();
    if (!inputtingDragPlane) return;
    // The state left Launch in mid-drag. Since isLaunchState is false, ReleaseDrag takes its reset
    // branch whatever the stretch.
    if (!isLaunchState) {
        inputtingDragPlane = false;
        ReleaseDrag();
        return;
    }
    DragPlane();
    UpdateDragHaptics();
}

float PlaneDragHandler::PullGainForTouch(Engine::Vector2 screenPosition, float positionY, float touchZ,
                                         float bodyZ) const {
    Vector3 bottom;
    // Pixel y 0 is the bottom edge, so this is the furthest back the finger can point while
    // keeping its x.
    if (!GetScreenPointToWorldPointAtPositionY({screenPosition.x, 0.0f}, positionY, bottom)) return 1.0f;
    const float travel = touchZ - bottom.z;  // how far back the finger can go on the screen
    const float needed = bodyZ - GetMinPlanePositionZ();
    // A press at the very bottom has almost no travel and would give a huge gain; a body already
    // at or behind the rear limit needs none.
    if (travel <= 0.01f || needed <= 0.0f) return 1.0f;
    // If the finger can travel 5 and the plane needs 10, the gain is 10 / 5 * 1.08 = 2.16, and the
    // rear limit is reached after about 4.6 of travel. The lower bound of 1 means that the plane
    // never lags behind the finger.
    return std::max(1.0f, needed / travel * FullStretchMargin);
}

bool PlaneDragHandler::AcceptsPointers() const {
    const Engine::UI::CanvasGroup* group = canvasGroup.get();
    // A missing group counts as closed, so without one the plane cannot be grabbed.
    return group != nullptr && group->interactable() && group->blocksRaycasts();
}

void PlaneDragHandler::ToggleTouchArea(bool on) {
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetInteractable(on);
        group->SetBlocksRaycasts(on);
    }
}

void PlaneDragHandler::OnPointerDown(Engine::Vector2 screenPosition) {
    // startedLaunchingPlane stays set after a successful launch, so a plane that has flown cannot
    // be grabbed again; a launch that times out clears it.
    if (!AcceptsPointers() || !isLaunchState || startedLaunchingPlane) return;
    Rigidbody* body = MainBody();
    Engine::Camera* camera = Engine::Camera::main();
    if (body == nullptr || camera == nullptr) return;
    const Engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    bool touched = false;
    // A sphere instead of a thin ray lets a finger that lands slightly beside the plane still grab
    // it. All hits are examined, so a collider in front of the plane does not block the grab.
    for (const Engine::RaycastHit& hit : Engine::Physics::SphereCastAll(ray, TouchSphereRadius)) {
        if (hit.collider != nullptr &&
            hit.collider->GetComponentInParent<Markers::PlanePartColliderMarker>(true)) {
            touched = true;
            break;
        }
    }
    if (!touched) return;
    Vector3 touchPoint;
    if (!GetScreenPointToWorldPointAtPositionY(screenPosition, body->transform()->position().y, touchPoint))
        return;
    // State is changed from here on, after the last check that can refuse the press, so a refused
    // press leaves no half-started drag.
    inputtingDragPlane = true;
    _touchStartZ = touchPoint.z;
    _pullGain = PullGainForTouch(screenPosition, body->transform()->position().y, touchPoint.z,
                                 body->transform()->position().z);
    plane->TryToToggleBladesSpin(true);
    plane->SetPhysicsMode(PhysicsMode::Dragging);
    // The offset from finger to body is kept for the whole drag; without it the body would jump to
    // the finger on the first frame.
    onStartedTouchingWorldPositionDifference = body->transform()->position() - touchPoint;
    onDraggingPlane.Invoke();
}

void PlaneDragHandler::OnPointerUp() {
    if (!inputtingDragPlane) return;
    inputtingDragPlane = false;
    ReleaseDrag();
}

void PlaneDragHandler::DragPlane() {
    Rigidbody* body = MainBody();
    if (body == nullptr) return;
    Vector3 touchPoint;
    if (!GetRelativePlaneTouchToWorldPosition(touchPoint)) return;
    const Vector3 before = body->transform()->position();
    // The offset is added so that the grabbed spot stays under the finger. This holds for x; z is
    // recomputed next, and with a gain of 1 that formula gives the same z as this line.
    Vector3 candidate = touchPoint + onStartedTouchingWorldPositionDifference;
    // Along the pull the finger's travel is scaled so that the screen's bottom edge is full stretch.
    candidate.z =
        _touchStartZ + onStartedTouchingWorldPositionDifference.z + _pullGain * (touchPoint.z - _touchStartZ);
    // The clamp comes after the gain, which deliberately overshoots: from a start at z 0, a travel
    // of -5 with gain 2.16 asks for -10.8 and is held at a rear limit of -10.
    candidate.z = std::max(GetMinPlanePositionZ(), std::min(GetMaxPlanePositionZ(), candidate.z));
    if (makePlaneStickToFloor) {
        // The ray starts 5 above the candidate so that it meets a ramp surface lying higher than
        // the dragged point.
        std::vector<Engine::RaycastHit> hits =
            Engine::Physics::RaycastAll(candidate + Vector3::up() * 5.0f, Vector3::down(), 100.0f);
        // Sorted by distance so that the first ramp found is the topmost one; the plane's own
        // colliders and other objects on the way are skipped by the marker test.
        std::sort(hits.begin(), hits.end(),
                  [](const auto& a, const auto& b) { return a.distance < b.distance; });
        for (const Engine::RaycastHit& hit : hits) {
            if (hit.collider != nullptr &&
                hit.collider->GetComponentInParent<Markers::RampColliderMarker>(true)) {
                candidate = hit.point;
                break;
            }
        }
    }
    // Moving the transform carries the joined parts along, so the plane stays in one piece.
    body->transform()->SetPosition(candidate);
    // Velocity gathered from gravity or joints since the last frame would otherwise carry the body
    // away from the finger at the next physics step.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    MakePlaneLookAtPlaneLookAtPoint();
    const float now = Engine::Time::time();
    // Both conditions must hold: a move of more than 0.2 in this frame and at least 0.025 s since
    // the last sound. A finger held still is therefore silent, and a fast pull does not stack
    // clips.
    if (std::abs(body->transform()->position().z - before.z) > RopeStretchSoundMinZMove &&
        now - lastRopeStretchSoundPlayedTime >= RopeStretchSoundMinSeconds) {
        // The pitch rises with the pull from 0.5 to 1; a stretch of 0.75 plays at 0.875.
        PlaySound("RopeStretch", 0.5f + 0.5f * GetSlingshotStretchPercentage());
        lastRopeStretchSoundPlayedTime = now;
    }
}

bool PlaneDragHandler::HapticsOn() const {
    return context != nullptr && context->hapticsEnabled();
}

void PlaneDragHandler::UpdateDragHaptics() {
    if (!HapticsOn()) return;
    Rigidbody* body = MainBody();
    if (body == nullptr) return;
    float level =
        Vector3::Distance(body->transform()->position(), startingPlanePosition) / GetMaxPlanePositionZ();
    // A zero distance over a zero limit gives NaN, which would pass through the clamp
    // unpredictably.
    if (std::isnan(level)) level = 0.0f;
    // The floor of 0.1 keeps a faint vibration even at the start position, so the values passed on
    // lie between 0.07 and 0.7.
    level = std::min(std::max(level, 0.1f), 1.0f);
    Platform::Haptics::Haptics::PlayConstant(0.7f * level, 0.7f * level, 0.1f);
}

void PlaneDragHandler::ReleaseDrag() {
    if (HapticsOn()) Platform::Haptics::Haptics::Stop();
    // Without the data manager tickets are not checked and cannot hold back a launch.
    const bool noTickets = persistentDataManager != nullptr &&
                           Seams::PlaneTicketsShouldBeActiveAndHasNoPlaneTickets(*persistentDataManager);
    if (GetSlingshotStretchPercentage() >= MinStretchToLaunch && !noTickets && isLaunchState) {
        // A reset still gliding from an earlier short pull writes the same transform and would
        // fight the launch.
        StopRoutine(_resetRoutine);
        _resetRoutine = {};
        _launchRoutine = StartRoutine(LaunchPlaneRoutine());
    } else {
        // Stopping the earlier reset first leaves a single routine moving the plane.
        StopRoutine(_resetRoutine);
        _resetRoutine = StartRoutine(ResetPlaneRoutine());
    }
}

void PlaneDragHandler::PlaySound(const char* clip, float pitch) {
    if (audioManager != nullptr) audioManager->PlaySound(clip, pitch, false);
}

Engine::Routine PlaneDragHandler::ResetPlaneRoutine() {
    co_await Engine::NextFrame{};
    Rigidbody* body = MainBody();
    if (body == nullptr) co_return;
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    const Vector3 fromPosition = body->transform()->position();
    const Engine::Quaternion fromRotation = body->transform()->rotation();
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::deltaTime();
        const float t = std::min(elapsed / ResetSeconds, 1.0f);
        // Fast at first and slow at the end: halfway through the time, at t 0.5, the plane has
        // covered sin(45°), about 71% of the way.
        const float eased = std::sin(t * Engine::Mathf::PI * 0.5f);  // ease-out sine
        // Fetched again after each wait, since the plane may have been destroyed in the meantime.
        body = MainBody();
        if (body == nullptr) co_return;
        body->transform()->SetPositionAndRotation(
            Vector3::LerpUnclamped(fromPosition, startingPlanePosition, eased),
            Engine::Quaternion::Slerp(fromRotation, startingPlaneRotation, eased));
        if (t >= 1.0f) break;
        co_await Engine::NextFrame{};
    }
    // Cleared once more before the mode changes, so the plane is handed back at rest and in its
    // start pose.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    plane->SetPhysicsMode(PhysicsMode::Attached);
    plane->TryToToggleBladesSpin(false);
    // The handle is dropped before the event, so a listener that starts another drag or launch
    // finds no finished routine recorded as running.
    _resetRoutine = {};
    onResetPlane.Invoke();
}

}  // namespace Game::UI::Handlers::Others
