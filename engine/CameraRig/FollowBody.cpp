/*
 * Places the camera at an offset from its follow target, read in a binding frame. Each step finds
 * the undamped frame, damps its rotation, derives the desired place from it and then closes the
 * position gap per axis. The frame and desired place are kept for the next step, which needs both
 * to measure movement. After ResetDamping, or when the camera has no valid previous state, the
 * camera goes straight to the desired place.
 */
#include "engine/CameraRig/FollowBody.h"

#include "engine/CameraRig/Damping.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/Transform.h"

namespace Engine {

namespace {

/// Degrees in (-180, 180].
float Signed(float degrees) {
    // 350 becomes -10, so damping turns the short way round.
    return Mathf::DeltaAngle(0.0f, degrees);
}

/// The rotation looking along the horizontal part of forward, or null when forward is vertical.
bool Levelled(Vector3 forward, Vector3 worldUp, Quaternion& out) {
    Vector3 flat = Vector3::ProjectOnPlane(forward, worldUp);
    // A nearly vertical direction has no dependable heading; out is left untouched and the caller
    // picks a fallback.
    if (flat.sqrMagnitude() < 1e-8f) return false;
    out = Quaternion::LookRotation(flat.normalized(), worldUp);
    return true;
}

}  // namespace

Quaternion FollowBody::BindingFrame(Vector3 targetPosition, Quaternion targetRotation, Vector3 cameraPosition,
                                    Vector3 worldUp) const {
    // Fallback for vertical directions: the last frame used, or identity before the first step.
    Quaternion frame = _hasPrevious ? _frame : Quaternion::identity();
    switch (bindingMode) {
        case FollowBindingMode::WorldSpace:
            return Quaternion::identity();
        case FollowBindingMode::LockToTarget:
            return targetRotation;
        case FollowBindingMode::LockToTargetNoRoll: {
            Vector3 fwd = targetRotation * Vector3::forward();
            // Looking along the world's up, roll cannot be told from yaw, so the target's rotation
            // is used whole.
            if (Vector3::Cross(fwd, worldUp).sqrMagnitude() < 1e-8f) return targetRotation;
            return Quaternion::LookRotation(fwd, worldUp);
        }
        case FollowBindingMode::LockToTargetWithWorldUp: {
            Quaternion out;
            if (Levelled(targetRotation * Vector3::forward(), worldUp, out)) return out;
            return frame;  // nose straight up or down: keep the last heading
        }
        case FollowBindingMode::SimpleFollowWithWorldUp: {
            Quaternion out;
            // The heading depends on where the camera was, so a target turning on the spot does
            // not swing the camera round.
            if (Levelled(targetPosition - cameraPosition, worldUp, out)) return out;
            return frame;
        }
    }
    return frame;
}

Quaternion FollowBody::DampFrame(Quaternion from, Quaternion to, float dt) const {
    if (angularDampingMode == AngularDampingMode::Quaternion) {
        float covered = 1.0f - Damping::Residual(angularDamping, dt);
        return Quaternion::Slerp(from, to, covered);
    }
    // The difference is expressed in from's own axes, which is why the damped part is multiplied
    // on the right below.
    Vector3 delta = (Quaternion::Inverse(from) * to).eulerAngles();
    Vector3 damped{Damping::Damp(Signed(delta.x), pitchDamping, dt),
                   Damping::Damp(Signed(delta.y), yawDamping, dt),
                   Damping::Damp(Signed(delta.z), rollDamping, dt)};
    return (from * Quaternion::Euler(damped)).normalized();
}

void FollowBody::MutateCameraState(const RigStageContext& context, CameraState& state) {
    Transform* target = context.camera.follow.get();
    if (target == nullptr) return;
    Vector3 targetPosition = target->position();
    Quaternion targetRotation = target->rotation();
    // Damping needs both the camera's previous state and this stage's own memory.
    bool damp = context.previousStateValid && _hasPrevious;
    float dt = context.deltaTime;

    Vector3 previousCamera = damp ? context.camera.state().position : state.position;
    Quaternion frame = BindingFrame(targetPosition, targetRotation, previousCamera, context.worldUp);
    // World axes never turn, and the simple follow frame already comes from the lagging camera
    // position, so neither is damped.
    bool angular = bindingMode != FollowBindingMode::WorldSpace &&
                   bindingMode != FollowBindingMode::SimpleFollowWithWorldUp;
    if (damp && angular) frame = DampFrame(_frame, frame, dt);
    Vector3 desired = targetPosition + frame * followOffset;

    Vector3 position = desired;
    if (damp) {
        Quaternion toFrame = Quaternion::Inverse(frame);
        // Measured in the frame's axes, so the three damping times act sideways, up and forward
        // relative to the frame.
        Vector3 gap = toFrame * (desired - previousCamera);
        // Movement of the desired place, not of the target alone: it includes the swing of the
        // offset as the frame turns.
        Vector3 moved = toFrame * (desired - _previousDesired);
        Vector3 left{Damping::ResidualGapMoving(gap.x, moved.x, xDamping, dt),
                     Damping::ResidualGapMoving(gap.y, moved.y, yDamping, dt),
                     Damping::ResidualGapMoving(gap.z, moved.z, zDamping, dt)};
        // Steps back from the desired place by what is left of the gap. For a still target 10 m
        // off along z, with zDamping 1, one second leaves 0.1 m.
        position = desired - frame * left;
    }
    // Stored only now, because the code above still needed the previous values.
    _frame = frame;
    _previousDesired = desired;
    _hasPrevious = true;
    state.position = position;
}

}  // namespace Engine
