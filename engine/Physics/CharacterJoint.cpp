/*
 * Checks values for a character joint, writes them into the shared joint settings and reports the
 * change through SettingsChanged. Non-finite numbers are ignored without a message, so the
 * previous setting stays in force.
 */
#include "engine/Physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CharacterJoint::SetSwingAxis(Vector3 axis) {
    // A zero axis has no direction to build a frame from. Other lengths are stored as given,
    // without normalising.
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

void CharacterJoint::SetEnableProjection(bool enable) {
    settings().enableProjection = enable;
    SettingsChanged();
}

void CharacterJoint::SetProjectionDistance(float distance) {
    if (!std::isfinite(distance)) return;
    settings().projectionDistance = std::max(0.0f, distance);
    SettingsChanged();
}

void CharacterJoint::SetProjectionAngle(float angle) {
    if (!std::isfinite(angle)) return;
    // NaN has to be refused before this, since std::clamp would let it through. 200 becomes 180
    // and -5 becomes 0.
    settings().projectionAngle = std::clamp(angle, 0.0f, 180.0f);
    SettingsChanged();
}

}  // namespace Engine
