#pragma once
// The engine's shared random stream. It starts from RandomStream::kDefaultSeed, so a run is
// reproducible unless the runner seeds it (InitState). Code that must not disturb, or be
// disturbed by, other users of the shared stream keeps its own RandomStream.

#include "engine/Core/RandomStream.h"

namespace Engine {

class Random {
public:
    /// Restarts the shared stream for seed; also how tests reset it.
    static void InitState(int seed) { Stream().InitState(seed); }

    /// Uniform in [0, 1], both ends included.
    static float value() { return Stream().value(); }
    /// Uniform in [min, max], both ends included.
    static float Range(float min, float max) { return Stream().Range(min, max); }
    /// Uniform in [min, maxExclusive); see RandomStream::Range for the edge cases.
    static int Range(int min, int maxExclusive) { return Stream().Range(min, maxExclusive); }
    static Vector2 insideUnitCircle() { return Stream().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return Stream().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return Stream().onUnitSphere(); }
    static Quaternion rotation() { return Stream().rotation(); }
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f) {
        return Stream().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                 alphaMax);
    }

    /// The shared stream's position, to save and restore around a reproducible section.
    static RandomStream state() { return Stream(); }
    static void SetState(const RandomStream& state) { Stream() = state; }

private:
    static RandomStream& Stream();
};

}  // namespace Engine
