#pragma once
// What a virtual camera (or a blend of two) shows: a raw pose computed by the body and aim stages,
// a correction on top of it (noise), and the lens. The raw pose is what the virtual camera's own
// transform receives; the final pose is what the rendering camera receives.

#include "engine/CameraRig/LensSettings.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

struct CameraState {
    /// World space, metres.
    Vector3 position;
    Quaternion rotation;
    /// Added to position, world space (noise).
    Vector3 positionCorrection;
    /// Applied after rotation, in the camera's own frame (noise).
    Quaternion rotationCorrection;
    LensSettings lens;

    Vector3 FinalPosition() const { return position + positionCorrection; }
    /// Rotation with its correction and the lens roll.
    Quaternion FinalRotation() const;

    /// a at t = 0, b at t = 1 (t clamped); positions straight, rotations along the shorter arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace Engine
