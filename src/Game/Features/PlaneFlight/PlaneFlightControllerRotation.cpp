// PlaneFlightController: attitude from the joystick (fixed and free modes) and the stabilisations
// that level the plane to a target pitch.

#include <cmath>

#include "Game/Features/PlaneFlight/FlightMath.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/PlaneInitialStabilizationFinishedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Time.h"

namespace Game::Features::PlaneFlight {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Rigidbody;
using Engine::Vector2;
using Engine::Vector3;
using Models::PlaneModels::PlaneModel;
namespace FM = FlightMath;

// Writes the plane's attitude for both the stick and the stabilisations. The turn is worked out
// from the old rotation before the body is written; read afterwards, it would be no turn at all
// and the parts would stay behind.
void PlaneFlightController::SetMainRotation(Rigidbody& main, Quaternion rotation) {
    if (!FM::IsFinite(rotation)) return;
    rotation = rotation.normalized();
    // A body's rotation write moves that body only: the parts still joined to it turn with it
    // about its position, so the joints never have to drag them round (which would fight the
    // attitude the controller sets and shake the plane).
    Quaternion delta = rotation * Quaternion::Inverse(main.rotation());
    Vector3 pivot = main.position();
    main.SetRotation(rotation);
    PlaneModel* model = Model();
    if (model == nullptr) return;
    for (const auto& body : model->GetOtherRigidbodiesList()) {
        Rigidbody* part = body.get();
        // Kinematic parts are left where they are, since something other than the simulation
        // places them.
        if (part == nullptr || part->isKinematic()) continue;
        // The part's offset from the main body is turned and added back to the pivot. With the
        // pivot at (10, 0, 0), a part at (12, 0, 0) and a half turn about the vertical, the offset
        // (2, 0, 0) becomes (-2, 0, 0) and the part lands at (8, 0, 0).
        part->SetPosition(pivot + delta * (part->position() - pivot));
        part->SetRotation((delta * part->rotation()).normalized());
    }
}

// ---- attitude readings ----------------------------------------------------------------------------------

float PlaneFlightController::GetCurrentPitchDegrees() const {
    // Pitch is the angle between the nose and its own projection on the horizontal plane, so
    // heading plays no part in it.
    Rigidbody* main = MainBody();
    if (main == nullptr) return 0.0f;
    Quaternion rotation = main->rotation();
    Vector3 forward = rotation * Vector3::forward();
    Vector3 h = FM::ProjectOnPlane(forward, Vector3::up());
    // With the nose within about half a degree of vertical the projection is shorter than 0.01 and
    // gives no usable direction, so the pitch reads 0.
    if (h.sqrMagnitude() <= 1e-4f) return 0.0f;
    return -FM::SignedAngle(h, forward, rotation * Vector3::right());
}

float PlaneFlightController::GetCurrentRollDegrees() const {
    Rigidbody* main = MainBody();
    if (main == nullptr) return 0.0f;
    Quaternion rotation = main->rotation();
    Vector3 forward = rotation * Vector3::forward();
    // Roll compares the plane's up with the world's up, both flattened onto the plane across the
    // nose, so that pitch does not leak into the reading. With the nose nearly vertical the
    // world's up flattens to almost nothing and the roll reads 0.
    Vector3 u = FM::ProjectOnPlane(rotation * Vector3::up(), forward);
    Vector3 w = FM::ProjectOnPlane(Vector3::up(), forward);
    if (u.sqrMagnitude() <= 1e-4f || w.sqrMagnitude() <= 1e-4f) return 0.0f;
    return FM::SignedAngle(w, u, forward);
}

// ---- rotation step ----------------------------------------------------------------------------------------

void PlaneFlightController::ApplyRotation(PlaneModel& model, Rigidbody& main, Vector2 input, float dt) {
    // This comes first so that a stabilisation started by idling already runs in this step.
    // RunStabilization returns false when the player moves the stick, and control then falls
    // through to the normal rotation below.
    CheckAutoStabilization(input);
    if (_isStabilizing && RunStabilization(main, input)) return;

    if (fixedRotation) {
        // The attitude is written directly, so spin left over from the physics step would turn the
        // body further on top of it.
        main.SetAngularVelocity(Vector3::zero());
        float z = currentFixedZAngle;
        // In this mode the stick sets a bank angle, not a turn rate. With full right input, a
        // maximum of 30 and a change speed of 60, a 0.02 s step moves the angle 1.2 degrees
        // towards -30; a released stick brings it back to 0 at the same rate.
        if (useXAxisMovementInsteadOfTurning)
            z = Mathf::MoveTowards(z, -input.x * xAxisMovementRollMaxAngle,
                                   xAxisMovementRollChangeSpeed * dt);
        else
            z -= input.x * dt * zRotSpeed;
        float x = currentFixedXAngle + input.y * dt * xRotSpeed;
        // Bad tuning must not leave the accumulated angles at NaN for the rest of the flight.
        if (FM::IsFinite(z) && FM::IsFinite(x)) {
            currentFixedZAngle = z;
            currentFixedXAngle = x;
        }
        // The attitude is rebuilt from startRotation and the two accumulated angles in each step,
        // so whatever else turned the body is overwritten. Code that changes the attitude on
        // purpose has to call RebaseFixedRotation.
        SetMainRotation(main, FM::EulerXZ(currentFixedXAngle, currentFixedZAngle) * startRotation);
        for (const auto& body : model.GetOtherRigidbodiesList())
            if (Rigidbody* rb = body.get(); rb != nullptr && !rb->isKinematic())
                rb->SetAngularVelocity(Vector3::zero());
        return;
    }

    float pitchStep = input.y * dt * xRotSpeed;
    float rollStep;
    if (useXAxisMovementInsteadOfTurning) {
        // Free mode keeps no accumulated angle, so the roll is read back from the body. At a roll
        // of 10 with a target of -30 and 1.2 degrees allowed per step, the new target is 8.8 and
        // rollStep is -1.2. DeltaAngle keeps the step short across the wrap at 180 degrees.
        float roll = GetCurrentRollDegrees();
        float target = Mathf::MoveTowardsAngle(roll, -input.x * xAxisMovementRollMaxAngle,
                                               xAxisMovementRollChangeSpeed * dt);
        rollStep = Mathf::DeltaAngle(roll, target);
    } else {
        rollStep = -input.x * dt * zRotSpeed;
    }
    if (pitchStep == 0.0f && rollStep == 0.0f) return;  // the identity step: leave the body alone
    if (!FM::IsFinite(pitchStep) || !FM::IsFinite(rollStep)) return;
    // The step is multiplied from the left, so it turns the plane about the world's axes and not
    // its own.
    SetMainRotation(main, FM::EulerXZ(pitchStep, rollStep) * main.rotation());
}

// Makes the present attitude the new zero of fixed mode. Without it the next fixed step would snap
// the plane back to the angles held before the stabilisation.
void PlaneFlightController::RebaseFixedRotation(const Rigidbody& main) {
    startRotation = main.rotation();
    currentFixedXAngle = 0.0f;
    currentFixedZAngle = 0.0f;
}

// ---- stabilisation ------------------------------------------------------------------------------------

void PlaneFlightController::StartStabilization() {
    // Marks the run whose end is announced by PlaneInitialStabilizationFinishedSignal; the
    // automatic runs clear the mark.
    isInitialStabilizationRun = true;
    StartStabilization(stabilizationDuration, stabilizationCurve);
}

void PlaneFlightController::StartAutoStabilization() {
    isInitialStabilizationRun = false;
    StartStabilization(stabilizationAutoDurationSeconds, stabilizationAutoCurve);
}

void PlaneFlightController::StartStabilization(float duration,
                                               const std::optional<Engine::AnimationCurve>& curve) {
    // The negated comparison also catches NaN. A missing duration falls back to the initial one,
    // and if that is not positive either, no run starts.
    if (!(duration > 0.0f)) duration = stabilizationDuration;
    stabilizationActiveDuration = duration;
    stabilizationActiveCurve = curve.has_value() ? curve : stabilizationCurve;
    Rigidbody* main = MainBody();
    // Pitch alone decides whether a run is needed; a plane already at the target pitch starts
    // none, whatever its roll.
    if (main == nullptr || !(duration > 0.0f) ||
        !(std::abs(GetCurrentPitchDegrees() - stabilizationTargetPitchDegrees) > 1e-4f)) {
        _isStabilizing = false;
        return;
    }
    Quaternion rotation = main->rotation();
    Vector3 heading;
    // The launch heading steers the plane back to its launch direction. Otherwise the present
    // heading is kept, with the world's forward standing in when the nose points straight up or
    // down.
    if (stabilizationAlignToLaunchForward && stabilizationLaunchHeading.sqrMagnitude() > 1e-4f) {
        heading = stabilizationLaunchHeading;
    } else {
        heading = FM::ProjectOnPlane(rotation * Vector3::forward(), Vector3::up());
        if (heading.sqrMagnitude() <= 1e-4f) heading = Vector3::forward();
        heading = FM::Normalize(heading);
    }
    Vector3 side = FM::Normalize(Vector3::Cross(Vector3::up(), heading));
    if (side == Vector3::zero()) side = Vector3::right();
    Vector3 targetForward = Quaternion::AngleAxis(-stabilizationTargetPitchDegrees, side) * heading;
    stabilizationStartRotation = rotation;
    stabilizationTargetRotation = Quaternion::LookRotation(targetForward, Vector3::up());
    // LookRotation with the world's up yields level wings. When levelling is off, the present roll
    // is put back about the target nose direction, so that only pitch and heading change.
    if (!stabilizationLevelWings) {
        Vector3 axis = FM::Normalize(targetForward);
        if (axis != Vector3::zero())
            stabilizationTargetRotation =
                Quaternion::AngleAxis(GetCurrentRollDegrees(), axis) * stabilizationTargetRotation;
    }
    if (!FM::IsFinite(stabilizationTargetRotation)) {
        _isStabilizing = false;
        return;
    }
    stabilizationStartTime = Engine::Time::time();
    _isStabilizing = true;
}

// Returns true when it has set the attitude for this step, which tells ApplyRotation to leave the
// stick out.
bool PlaneFlightController::RunStabilization(Rigidbody& main, Vector2 input) {
    if (joystickHandler && input.x * input.x + input.y * input.y > 0.0f) {
        // The player has taken over: the normal rotation runs in this same step.
        stabilizationLastInputTime = Engine::Time::time();
        // The rebase has to come before the return, because the normal fixed rotation runs next
        // and would otherwise use the stale angles.
        if (fixedRotation) RebaseFixedRotation(main);
        _isStabilizing = false;
        return false;
    }
    float elapsed = Engine::Time::time() - stabilizationStartTime;
    // Half a second into a 2 s run gives t = 0.25. The lower bound on the duration keeps the
    // division away from zero.
    float t = Mathf::Clamp01(elapsed / std::max(stabilizationActiveDuration, 1e-4f));
    float s = stabilizationActiveCurve.has_value() ? stabilizationActiveCurve->Evaluate(t) : t;
    if (!FM::IsFinite(s)) s = t;
    main.SetAngularVelocity(Vector3::zero());
    SetMainRotation(main, Quaternion::Slerp(stabilizationStartRotation, stabilizationTargetRotation, s));
    // At t = 1 the last pose has just been written, so the rebase takes the finished attitude as
    // its zero.
    if (t >= 1.0f) {
        if (fixedRotation) RebaseFixedRotation(main);
        _isStabilizing = false;
        // The second flag stays set after the first dispatch, so a later initial run ends silently
        // unless the flag is cleared.
        if (isInitialStabilizationRun && !initialStabilizationFinishedSignalDispatched) {
            isInitialStabilizationRun = false;
            initialStabilizationFinishedSignalDispatched = true;
            Halvorn::SignalHub::SignalHub::Get<Signals::PlaneInitialStabilizationFinishedSignal>().Dispatch();
        }
    }
    return true;
}

// Starts a levelling run once the stick has rested long enough. Both times must be positive and a
// joystick must be present, or the feature is off.
void PlaneFlightController::CheckAutoStabilization(Vector2 input) {
    if (!(stabilizationAutoAfterIdleSeconds > 0.0f) || !(stabilizationAutoDurationSeconds > 0.0f) ||
        !joystickHandler)
        return;
    float now = Engine::Time::time();
    if (input.x * input.x + input.y * input.y > 0.0f) {
        // The end of a run does not touch this time. While the stick stays idle the condition
        // below therefore keeps holding, and a new run starts as soon as the pitch has left the
        // target again.
        stabilizationLastInputTime = now;
    } else if (!_isStabilizing && now - stabilizationLastInputTime >= stabilizationAutoAfterIdleSeconds) {
        isInitialStabilizationRun = false;
        StartStabilization(stabilizationAutoDurationSeconds, stabilizationAutoCurve);
    }
}

}  // namespace Game::Features::PlaneFlight
