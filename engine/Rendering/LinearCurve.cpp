/*
 * Evaluates a piecewise-linear curve by binary search over keys that the constructor sorts by
 * time.
 */
#include "engine/Rendering/LinearCurve.h"

#include <algorithm>

namespace Engine {

LinearCurve::LinearCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float LinearCurve::Evaluate(float t) const {
    if (_keys.empty()) return 1.0f;
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    // Finds the first key strictly later than t. The early returns above ensure that it exists and
    // has a predecessor. Keys (0, 1) and (0.5, 3) with t = 0.25 give f = 0.5 and the value 2.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), t,
                               [](float time, const CurveKey& k) { return time < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float span = b.time - a.time;
    float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

}  // namespace Engine
