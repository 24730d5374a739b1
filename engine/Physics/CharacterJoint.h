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

    /// Keeps a heavy limb from pulling away from its joint: after each step the joint body is
    /// turned back (about its anchor) to projectionAngle past its angular limits when it turned
    /// further, and moved back to projectionDistance from the connected anchor when it strayed
    /// further (its velocity is kept); the constraint corrects its error harder and with more
    /// solver passes.
    bool enableProjection() const { return settings().enableProjection; }
    void SetEnableProjection(bool enable);
    /// Metres, at least 0 (default 0.1).
    float projectionDistance() const { return settings().projectionDistance; }
    void SetProjectionDistance(float distance);
    /// Degrees in [0, 180] past the angular limits (default 180: angles are not projected).
    float projectionAngle() const { return settings().projectionAngle; }
    void SetProjectionAngle(float angle);
};

}  // namespace Engine
