#pragma once
// HingeJoint: lets the joint body turn only about axis through anchor, optionally between angle
// limits and driven by a motor. The angle is that of the joint body against the connected body,
// positive about axis, 0 where the joint was created.

#include "engine/Physics/Joint.h"
#include "engine/Physics/JointTypes.h"

namespace Engine {

class HingeJoint final : public Clonable<HingeJoint, Joint> {
public:
    HingeJoint() : Clonable(JointSettings::Type::Hinge) {}

    bool useLimits() const { return settings().useLimits; }
    void SetUseLimits(bool use);
    JointLimits limits() const { return {settings().minAngle, settings().maxAngle}; }
    void SetLimits(JointLimits limits);
    bool useMotor() const { return settings().useMotor; }
    void SetUseMotor(bool use);
    JointMotor motor() const { return {settings().motorTargetVelocity, settings().motorForce}; }
    void SetMotor(JointMotor motor);

    /// Current angle in degrees (0 while the joint is not simulated).
    float angle() const;
    /// Current angular speed about the axis in degrees per second.
    float velocity() const;
};

}  // namespace Engine
