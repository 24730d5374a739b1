#pragma once
// One stream of pseudo-random numbers (PCG32, XSH-RR output). The same seed gives the same
// sequence on every platform and standard library: only integer arithmetic, exact float
// conversions and sqrt go into each result. Copying a stream copies its position.

#include <cstdint>

#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class RandomStream {
public:
    static constexpr int kDefaultSeed = 0;

    explicit RandomStream(int seed = kDefaultSeed) { InitState(seed); }
    /// Restarts the sequence for seed.
    void InitState(int seed);

    /// Next raw 32 bits.
    uint32_t NextUInt();
    /// Uniform in [0, 1], both ends included.
    float value();
    /// Uniform in [min, max], both ends included; the bounds may come in either order.
    float Range(float min, float max);
    /// Uniform in [min, maxExclusive); min when the two are equal; in (maxExclusive, min] when
    /// maxExclusive < min.
    int Range(int min, int maxExclusive);

    /// Uniform inside the disc of radius 1.
    Vector2 insideUnitCircle();
    /// Uniform inside the ball of radius 1.
    Vector3 insideUnitSphere();
    /// Uniform on the sphere of radius 1.
    Vector3 onUnitSphere();
    /// Uniformly distributed rotation.
    Quaternion rotation();
    /// Colour from hue, saturation, value and alpha each drawn in its range (in that order).
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                   float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                   float alphaMin = 1.0f, float alphaMax = 1.0f);

    bool operator==(const RandomStream&) const = default;

private:
    /// Bounded in [0, bound) without modulo bias; bound > 0.
    uint32_t NextBelow(uint32_t bound);
    /// Uniform in [-1, 1].
    float Signed() { return value() * 2.0f - 1.0f; }

    uint64_t _state = 0;
    uint64_t _increment = 0;
};

}  // namespace Engine
