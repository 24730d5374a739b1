/*
 * Composes the final rotation of a camera state and mixes two states field by field, keeping raw
 * pose and corrections apart.
 */
#include "engine/CameraRig/CameraState.h"

namespace Engine {

Quaternion CameraState::FinalRotation() const {
    Quaternion q = rotation * rotationCorrection;
    // Roll comes last, about the camera's own forward axis, so it tilts the picture without moving
    // the view direction.
    if (lens.dutch != 0.0f) q = q * Quaternion::AngleAxis(lens.dutch, Vector3::forward());
    return q.normalized();
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    // Clamping here is what keeps the unclamped position lerps below within a and b.
    t = Mathf::Clamp01(t);
    CameraState out;
    out.position = Vector3::LerpUnclamped(a.position, b.position, t);
    out.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
    out.positionCorrection = Vector3::LerpUnclamped(a.positionCorrection, b.positionCorrection, t);
    out.rotationCorrection = Quaternion::Slerp(a.rotationCorrection, b.rotationCorrection, t);
    out.lens = LensSettings::Lerp(a.lens, b.lens, t);
    return out;
}

}  // namespace Engine
