/*
 * Hinge setters store their values in the joint's settings and pass them on through
 * SettingsChanged without asking for a reframe, so a live hinge keeps its zero angle. The two
 * readings come from the simulated record and are converted from radians to degrees.
 */
#include "engine/Physics/HingeJoint.h"

#include <cmath>

#include "engine/Physics/PhysicsRecords.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

void HingeJoint::SetUseLimits(bool use) {
    settings().useLimits = use;
    SettingsChanged();
}

void HingeJoint::SetLimits(JointLimits limits) {
    // A NaN or infinite bound rejects the whole pair, leaving the previous limits in force.
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max)) return;
    settings().minAngle = limits.min;
    settings().maxAngle = limits.max;
    SettingsChanged();
}

void HingeJoint::SetUseMotor(bool use) {
    settings().useMotor = use;
    SettingsChanged();
}

void HingeJoint::SetMotor(JointMotor motor) {
    if (!std::isfinite(motor.targetVelocity) || !std::isfinite(motor.force)) return;
    settings().motorTargetVelocity = motor.targetVelocity;
    settings().motorForce = motor.force;
    SettingsChanged();
}

float HingeJoint::angle() const {
    const JointRecord* r = record();
    // The type check makes the downcast below valid.
    if (!r->constraint || r->constraint->getConstraintType() != HINGE_CONSTRAINT_TYPE) return 0.0f;
    auto* hinge = static_cast<btHingeConstraint*>(r->constraint.get());
    return hinge->getHingeAngle() * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
    const JointRecord* r = record();
    if (!r->constraint || r->bodyA == nullptr || !r->bodyA->body) return 0.0f;
    // The joint frame's x axis is the hinge axis, so rotating right() by the frame's world
    // rotation gives the axis in world space.
    Vector3 axisWorld = (r->bodyA->pose * r->frameInA).rotation * Vector3::right();
    Vector3 wa = ToEngine(r->bodyA->body->getAngularVelocity());
    // Without a second body the world counts as still: turning at 3.14 rad/s about the axis then
    // reads about 180.
    Vector3 wb = r->bodyB != nullptr && r->bodyB->body ? ToEngine(r->bodyB->body->getAngularVelocity())
                                                       : Vector3::zero();
    return Vector3::Dot(wa - wb, axisWorld) * Mathf::Rad2Deg;
}

}  // namespace Engine
