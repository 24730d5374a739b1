#pragma once
// The lens of a virtual camera, handed to the rendering camera by the brain.

#include "engine/Math/Mathf.h"

namespace Engine {

struct LensSettings {
    /// Vertical field of view, degrees (kept within [1, 179] when used).
    float fieldOfView = 60.0f;
    /// Metres.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Roll about the view direction, degrees, signed like a z Euler angle: positive lifts the
    /// camera's right side (its up leans to the left).
    float dutch = 0.0f;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
        LensSettings out;
        out.fieldOfView = Mathf::Lerp(a.fieldOfView, b.fieldOfView, t);
        out.nearClipPlane = Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t);
        out.farClipPlane = Mathf::Lerp(a.farClipPlane, b.farClipPlane, t);
        out.dutch = Mathf::Lerp(a.dutch, b.dutch, t);
        return out;
    }
};

}  // namespace Engine
