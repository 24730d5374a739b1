#include "engine/Physics/CharacterJoint.h"

#include <cmath>

namespace Engine {

void CharacterJoint::SetSwingAxis(Vector3 axis) {
    if (!std::isfinite(axis.x) || !std::isfinite(axis.y) || !std::isfinite(axis.z) ||
        axis.sqrMagnitude() == 0.0f)
        return;
    settings().secondaryAxis = axis;
    SettingsChanged(true);
}

void CharacterJoint::SetLowTwistLimit(SoftJointLimit limit) {
    if (!std::isfinite(limit.limit)) return;
    settings().lowTwistLimit = limit.limit;
    SettingsChanged();
}

void CharacterJoint::SetHighTwistLimit(SoftJointLimit limit) {
    if (!std::isfinite(limit.limit)) return;
    settings().highTwistLimit = limit.limit;
    SettingsChanged();
}

void CharacterJoint::SetSwing1Limit(SoftJointLimit limit) {
    if (!std::isfinite(limit.limit)) return;
    settings().swing1Limit = limit.limit;
    SettingsChanged();
}

void CharacterJoint::SetSwing2Limit(SoftJointLimit limit) {
    if (!std::isfinite(limit.limit)) return;
    settings().swing2Limit = limit.limit;
    SettingsChanged();
}

}  // namespace Engine
