// Projection of character joints: Bullet has no projection pass of its own, so a joint that asks
// for it gets a harder-correcting, more often solved constraint and, after each step, its body is
// turned back to within projectionAngle of its angular limits (about its anchor) and put back
// within projectionDistance of the connected anchor.

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/BulletWorldParts.h"

namespace Engine {

namespace {

// Bullet's default stop correction is 0.2 of the error a step; a projected joint takes most of it.
constexpr btScalar kProjectionStopErp = 0.8f;
// Solver passes of a step while a projected joint is in the world (the world's default is 10).
constexpr int kProjectionSolverIterations = 20;

/// The joint's angles as the constraint measures them: the relative rotation of the two joint
/// frames taken apart about x, then y, then z (radians).
btVector3 JointAngles(Quaternion frameA, Quaternion frameB) {
    btVector3 xyz;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(Quaternion::Inverse(frameA) * frameB)),
                                                     xyz);
    return xyz;
}

/// The rotation the constraint would measure as these angles (radians).
Quaternion FromJointAngles(const btVector3& xyz) {
    return Quaternion::AngleAxis(xyz.x() * Mathf::Rad2Deg, Vector3::right()) *
           Quaternion::AngleAxis(xyz.y() * Mathf::Rad2Deg, Vector3::up()) *
           Quaternion::AngleAxis(xyz.z() * Mathf::Rad2Deg, Vector3::forward());
}

}  // namespace

bool BulletWorld::ProjectJointAngle(const JointRecord& j, Pose& pose) const {
    const JointSettings& s = j.settings;
    if (s.type != JointSettings::Type::Character || !(s.projectionAngle < 180.0f)) return false;
    const Pose frameA = pose * j.frameInA;
    const Quaternion frameB =
        j.bodyB != nullptr ? (j.bodyB->pose * j.frameInB).rotation : j.frameInB.rotation;
    const btVector3 angles = JointAngles(frameA.rotation, frameB);
    Vector3 lower, upper;
    s.CharacterAngularLimits(lower, upper);
    btVector3 within, past;
    for (int axis = 0; axis < 3; ++axis) {
        within[axis] = std::clamp(angles[axis], lower[axis] * Mathf::Deg2Rad, upper[axis] * Mathf::Deg2Rad);
        past[axis] = angles[axis] - within[axis];
    }
    const float allowed = std::max(s.projectionAngle, 0.0f) * Mathf::Deg2Rad;
    const float error = past.length();
    if (!std::isfinite(error) || error <= allowed) return false;
    // Turned about the anchor, so the linear part of the joint is left as it was.
    const Quaternion target = FromJointAngles(within + past * (allowed / error));
    const Quaternion rotation =
        (frameB * Quaternion::Inverse(target)) * Quaternion::Inverse(j.frameInA.rotation);
    pose.position = frameA.position - rotation * j.frameInA.position;
    pose.rotation = rotation.normalized();
    return true;
}

void BulletWorld::TuneForProjection(btGeneric6DofSpring2Constraint& joint, const JointSettings& s) {
    if (!s.enableProjection) return;
    for (int axis = 0; axis < 3; ++axis) joint.setParam(BT_CONSTRAINT_STOP_ERP, kProjectionStopErp, axis);
    if (s.projectionAngle < 180.0f)
        for (int axis = 3; axis < 6; ++axis) joint.setParam(BT_CONSTRAINT_STOP_ERP, kProjectionStopErp, axis);
    joint.setOverrideNumSolverIterations(kProjectionSolverIterations);
}

void BulletWorld::ProjectJoints() {
    for (JointRecord* j : _joints) {
        const JointSettings& s = j->settings;
        if (!s.enableProjection || !j->constraint || j->broken) continue;
        BodyRecord* a = j->bodyA;
        if (a == nullptr || !a->body || !a->inWorld || a->isKinematic) continue;
        Pose pose = a->pose;
        bool turned = ProjectJointAngle(*j, pose);
        const Vector3 anchorA = (pose * j->frameInA).position;
        const Vector3 anchorB =
            j->bodyB != nullptr ? (j->bodyB->pose * j->frameInB).position : j->frameInB.position;
        const Vector3 gap = anchorB - anchorA;
        const float distance = gap.magnitude();
        const bool stretched = std::isfinite(distance) && distance > s.projectionDistance;
        if (!turned && !stretched) continue;
        // Moved, not pushed: the body keeps its velocity, as a projected joint does.
        if (stretched) pose.position += gap * ((distance - s.projectionDistance) / distance);
        const Pose previous = a->previousPose;
        const bool wasMoved = a->moved;
        TeleportBody(a, pose);
        a->previousPose = previous;
        a->moved = true;
        if (!wasMoved) _moved.push_back(a);
    }
}

}  // namespace Engine
