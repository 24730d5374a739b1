#pragma once
// A piecewise-linear curve of (time, value) keys, held flat outside the keys; the shape used for
// particle size over lifetime and trail and line widths. No keys reads as the constant 1.

#include <utility>
#include <vector>

namespace Engine {

struct CurveKey {
    float time = 0.0f;
    float value = 1.0f;
};

class LinearCurve {
public:
    LinearCurve() = default;
    /// Keys may come in any order; they are kept sorted by time.
    explicit LinearCurve(std::vector<CurveKey> keys);
    static LinearCurve Constant(float v) { return LinearCurve({{0.0f, v}}); }
    /// From a at time 0 to b at time 1.
    static LinearCurve Linear(float a, float b) { return LinearCurve({{0.0f, a}, {1.0f, b}}); }

    float Evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return _keys; }

private:
    std::vector<CurveKey> _keys;
};

}  // namespace Engine
