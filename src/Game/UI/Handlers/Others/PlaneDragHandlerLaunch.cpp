// The launch of the drag handler: the push towards the start after every physics step, the end of
// the launch, the automatic pull of the debug tools and the slingshot force queries.

#include <algorithm>
#include <cmath>

#include <string>
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::UI::Handlers::Others {

using Engine::Rigidbody;
using Engine::Vector3;
using PhysicsMode = Features::PlaneFlight::PlaneVehicle::PhysicsMode;

// Horizontal unit vector from the body to its start. The height difference is dropped, so the push
// neither lifts the plane nor presses it down; at the start itself the result is zero, as there is
// nothing to normalise.
Vector3 PlaneDragHandler::GetLaunchDirection() const {
    Rigidbody* body = MainBody();
    if (body == nullptr) return Vector3::zero();
    Vector3 offset = startingPlanePosition - body->transform()->position();
    offset.y = 0.0f;
    if (offset.magnitude() <= 1e-5f) return Vector3::zero();
    return offset.normalized();
}

// Works like a spring, with the push shrinking as the plane nears its start. At level 0 with a
// multiplier of 22, a plane 10 behind gets 220 per unit of mass, and 110 when 5 behind. Distance
// is taken along z alone, while the direction may also lean in x.
Vector3 PlaneDragHandler::GetCurrentMasslessLaunchForce(Vector3 direction) {
    Rigidbody* body = MainBody();
    if (body == nullptr) return Vector3::zero();
    const float distance = startingPlanePosition.z - body->transform()->position().z;
    return direction * (distance * GetLaunchSpeedMultiplierAtSlingshotUpgradeLevel(CurrentSlingshotLevel()));
}

void PlaneDragHandler::AddForceToOtherRigidbodies(Vector3 masslessForce) {
    Models::PlaneModels::PlaneModel* model = plane ? plane->GetPlaneModel() : nullptr;
    if (model == nullptr) return;
    // Scaling by each part's own mass gives every part the acceleration of the main body, so the
    // joints between them are not strained by the push.
    for (const auto& other : model->GetOtherRigidbodiesList())
        if (Rigidbody* rb = other.get()) rb->AddForce(masslessForce * rb->mass());
}

Engine::Routine PlaneDragHandler::LaunchPlaneRoutine() {
    // Invoked before any launch state changes, so listeners still see the plane in its pulled-back
    // pose and drag mode.
    onAboutToLaunchPlane.Invoke();
    startedLaunchingPlane = true;
    PlaySound("PlaneLaunch", 2.0f);
    if (plane) plane->SetPhysicsMode(PhysicsMode::Launched);
    // Fixed once for the whole launch; recomputed each step, it would swing sideways as the
    // remaining offset gets small.
    const Vector3 direction = GetLaunchDirection();
    const float deadline = Engine::Time::time() + LaunchTimeOutSeconds;
    while (true) {
        Rigidbody* body = MainBody();
        if (body == nullptr) co_return;
        // Tested before pushing, so a plane that has passed its start gets no further force, which
        // by then would point backwards.
        if (body->transform()->position().z >= startingPlanePosition.z) break;
        if (Engine::Time::time() >= deadline) {
            // Snagged on something: put the plane back on the slingshot rather than wait for ever.
            Engine::Debug::LogWarning(
                "[PlaneDragHandler] the launched plane did not pass its start point within " +
                std::to_string(static_cast<int>(LaunchTimeOutSeconds)) +
                " s; putting it back on the slingshot");
            // Lets the player grab the plane again after the failed launch. No ticket has been
            // spent at this point, since that happens in OnLaunchedPlane.
            startedLaunchingPlane = false;
            _launchRoutine = {};
            StopRoutine(_resetRoutine);
            _resetRoutine = StartRoutine(ResetPlaneRoutine());
            co_return;
        }
        const Vector3 force = GetCurrentMasslessLaunchForce(direction);
        body->AddForce(force * body->mass());
        AddForceToOtherRigidbodies(force);
        // One push per physics step; waiting for rendered frames instead would make the launch
        // strength depend on the frame rate.
        co_await Engine::WaitForFixedUpdate{};
    }
    OnLaunchedPlane();
}

void PlaneDragHandler::ReleaseConnections() {
    onTriggeredReleaseConnections.Invoke();
}

// The order matters to listeners: the connections go first, then the saved counters change, and
// onLaunchedPlane comes last, so its listeners read the ticket and attempt counts with this flight
// included.
void PlaneDragHandler::OnLaunchedPlane() {
    ReleaseConnections();
    if (Managers::PersistentDataManager* data = persistentDataManager) {
        if (Seams::PlaneTicketsShouldBeActive(*data)) {
            data->AddPlaneTickets(-1);
            if (context != nullptr)
                context->OnItemTransaction(Seams::GameItemType::Ticket, -1, Seams::PlacementType::Flight);
        }
        data->AddFlightsAmountSinceUsedGetAllButton(1);
        data->AddAttemptCountLevel();
    }
    onLaunchedPlane.Invoke();
}

// ---- automatic pull --------------------------------------------------------------------------------

bool PlaneDragHandler::TryAutoLaunchFromPull(float pullDistance) {
    if (!plane || startedLaunchingPlane) return false;
    // The flag above covers a launch begun by this handler; the mode also rules out a plane that
    // is launched, flying or crashed by other means.
    const PhysicsMode mode = plane->physicsMode;
    if (mode == PhysicsMode::Launched || mode == PhysicsMode::Flying || mode == PhysicsMode::Crashed)
        return false;
    if (MainBody() == nullptr) return false;
    // Takes the plane from a finger that may still hold it: Update stops dragging, and the later
    // lift does not trigger ReleaseDrag.
    inputtingDragPlane = false;
    // NaN is handled apart because comparisons with it are false and the clamp could let it
    // through.
    pullDistance = std::isnan(pullDistance) ? 0.0f : std::min(std::max(pullDistance, 0.0f), 1.0f);
    // A second request during a pull replaces the first, so two routines do not move the body at
    // once.
    StopRoutine(_autoPullRoutine);
    onDraggingPlane.Invoke();
    _autoPullRoutine = StartRoutine(AutoPullRoutine(pullDistance));
    return true;
}

Engine::Routine PlaneDragHandler::AutoPullRoutine(float pullDistance) {
    Rigidbody* body = MainBody();
    if (body == nullptr) co_return;
    const float front = GetMaxPlanePositionZ();
    const float rear = GetMinPlanePositionZ();
    // The inverse of the stretch formula: with front 10, rear -10 and a pull of 0.75, z is 10 +
    // 0.75 * -20 = -5. Sideways and in height the plane stays at its start.
    const Vector3 target{startingPlanePosition.x, startingPlanePosition.y,
                         front + pullDistance * (rear - front)};
    plane->TryToToggleBladesSpin(true);
    plane->SetPhysicsMode(PhysicsMode::Dragging);
    // The lower bound keeps the division by duration valid when the setting is zero or negative.
    const float duration = std::max(autoLaunchPullSeconds, 0.01f);
    const Vector3 from = body->transform()->position();
    float elapsed = 0.0f;
    // With 0.25 s and a physics step of 0.02 s the loop runs 13 times, from 0 to 0.24, and gets
    // 96% of the way; the exact target is set after it.
    while (elapsed + 1e-5f < duration) {  // tolerant of the float sum of steps
        body = MainBody();
        if (body == nullptr) co_return;
        body->transform()->SetPosition(Vector3::Lerp(from, target, elapsed / duration));
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        MakePlaneLookAtPlaneLookAtPoint();
        elapsed += Engine::Time::fixedDeltaTime();
        co_await Engine::WaitForFixedUpdate{};
    }
    body = MainBody();
    if (body == nullptr) co_return;
    body->transform()->SetPosition(target);
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    MakePlaneLookAtPlaneLookAtPoint();
    // Gives the simulated bodies and joints time to catch up with the moved transform before any
    // force acts on them. A setting of 0 launches at once.
    for (int settled = 0; settled < autoLaunchSettleFixedFrames; ++settled) {
        co_await Engine::WaitForFixedUpdate{};
        // Held in place while it settles.
        if (Rigidbody* held = MainBody()) {
            held->transform()->SetPosition(target);
            held->SetVelocity(Vector3::zero());
            held->SetAngularVelocity(Vector3::zero());
        }
    }
    // The launch takes over this handle rather than _launchRoutine, and it skips the stretch and
    // ticket tests made in ReleaseDrag.
    _autoPullRoutine = StartRoutine(LaunchPlaneRoutine());
}

// ---- force queries ---------------------------------------------------------------------------------

bool PlaneDragHandler::TryGetCurrentSlingshotForceData(float& masslessForceMagnitude, float& totalMass,
                                                       float& forceMagnitude) {
    // Zeroed before any check, so a false result still leaves defined values in all three outputs.
    masslessForceMagnitude = totalMass = forceMagnitude = 0.0f;
    Models::PlaneModels::PlaneModel* model = plane ? plane->GetPlaneModel() : nullptr;
    Rigidbody* body = model != nullptr ? model->mainRigidbody.get() : nullptr;
    if (body == nullptr) return false;
    // A plane level with or ahead of its start counts as no pull, so the magnitude does not go
    // negative. For 10 behind at a multiplier of 22 and a total mass of 3, the results are 220, 3
    // and 660.
    masslessForceMagnitude = std::max(0.0f, startingPlanePosition.z - body->transform()->position().z) *
                             GetLaunchSpeedMultiplierAtSlingshotUpgradeLevel(CurrentSlingshotLevel());
    totalMass = body->mass();
    for (const auto& other : model->GetOtherRigidbodiesList())
        if (Rigidbody* rb = other.get()) totalMass += rb->mass();
    forceMagnitude = masslessForceMagnitude * totalMass;
    return true;
}

float PlaneDragHandler::GetCurrentSlingshotForceMagnitude() {
    float massless = 0.0f, mass = 0.0f, force = 0.0f;
    return TryGetCurrentSlingshotForceData(massless, mass, force) ? force : 0.0f;
}

// Measured from the start position and not from the front limit, because the launch force depends
// on the distance to the start.
float PlaneDragHandler::GetMaxZDistance() const {
    return startingPlanePosition.z - GetMinPlanePositionZ();
}

float PlaneDragHandler::GetMaxMasslessLaunchForceMagnitude(int slingshotUpgradeLevel) const {
    return GetLaunchSpeedMultiplierAtSlingshotUpgradeLevel(slingshotUpgradeLevel) * GetMaxZDistance();
}

// The distance is used as given, without a clamp: at level 5 with the default settings, 10 gives
// (5 * 0.4 + 22) * 10 = 240, and a negative distance gives a negative result.
float PlaneDragHandler::GetMasslessLaunchForceMagnitudeAtZDistance(float zDistance,
                                                                   int slingshotUpgradeLevel) const {
    return GetLaunchSpeedMultiplierAtSlingshotUpgradeLevel(slingshotUpgradeLevel) * zDistance;
}

}  // namespace Game::UI::Handlers::Others
