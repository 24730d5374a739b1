#pragma once
// CharacterJoint: a ball joint for limbs and hanging parts: twist about axis between two limits,
// swing about swingAxis and about the axis perpendicular to both within symmetric limits
// (degrees). The anchor does not move relative to the connected body.

#include "engine/Physics/Joint.h"
#include "engine/Physics/JointTypes.h"

namespace Engine {

class CharacterJoint final : public Clonable<CharacterJoint, Joint> {
public:
    CharacterJoint() : Clonable(JointSettings::Type::Character) {}

    /// Secondary axis in the joint body's local space (default up).
    Vector3 swingAxis() const { return settings().secondaryAxis; }
    void SetSwingAxis(Vector3 axis);
    SoftJointLimit lowTwistLimit() const { return {settings().lowTwistLimit}; }
    void SetLowTwistLimit(SoftJointLimit limit);
    SoftJointLimit highTwistLimit() const { return {settings().highTwistLimit}; }
    void SetHighTwistLimit(SoftJointLimit limit);
    SoftJointLimit swing1Limit() const { return {settings().swing1Limit}; }
    /// At most 89 degrees (wider swings are clamped).
    void SetSwing1Limit(SoftJointLimit limit);
    SoftJointLimit swing2Limit() const { return {settings().swing2Limit}; }
    void SetSwing2Limit(SoftJointLimit limit);
};

}  // namespace Engine
