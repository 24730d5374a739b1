// Projection of character joints: Bullet has no projection pass of its own, so a joint that asks
// for it gets a harder-correcting, more often solved constraint and, after each step, its body is
// put back within projectionDistance of the connected anchor.

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/BulletWorldParts.h"

namespace Engine {

namespace {

// Bullet's default stop correction is 0.2 of the error a step; a projected joint takes most of it.
constexpr btScalar kProjectionStopErp = 0.8f;
// Solver passes of a step while a projected joint is in the world (the world's default is 10).
constexpr int kProjectionSolverIterations = 20;

}  // namespace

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
        const Vector3 anchorA = (a->pose * j->frameInA).position;
        const Vector3 anchorB =
            j->bodyB != nullptr ? (j->bodyB->pose * j->frameInB).position : j->frameInB.position;
        const Vector3 gap = anchorB - anchorA;
        const float distance = gap.magnitude();
        if (!std::isfinite(distance) || distance <= s.projectionDistance) continue;
        // Moved, not pushed: the body keeps its velocity, as a projected joint does.
        Pose pose = a->pose;
        pose.position += gap * ((distance - s.projectionDistance) / distance);
        const Pose previous = a->previousPose;
        const bool wasMoved = a->moved;
        TeleportBody(a, pose);
        a->previousPose = previous;
        a->moved = true;
        if (!wasMoved) _moved.push_back(a);
    }
}

}  // namespace Engine
