#pragma once
// A colour ramp over [0, 1]: colour keys and alpha keys blended separately, linearly between
// keys and held flat before the first and after the last key. No keys reads as opaque white.

#include <vector>

#include "engine/Math/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    /// Position in [0, 1].
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    /// Position in [0, 1].
    float time = 0.0f;
};

class Gradient {
public:
    Gradient() = default;
    /// Keys may come in any order; they are kept sorted by time.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// Two-key ramp from a to b (alpha included).
    static Gradient Between(Color a, Color b);
    /// The same colour everywhere.
    static Gradient Constant(Color c) { return Between(c, c); }

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }

    /// Colour at t (clamped to [0, 1]).
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace Engine
