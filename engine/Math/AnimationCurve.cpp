/*
 * Evaluates a keyframed curve and edits its keys. Evaluate brings the time into the key range with
 * WrapTime, finds the segment by binary search and hands it to EvaluateSegment, which holds, uses
 * Hermite or solves a Bezier. The search relies on _keys being sorted by time, so new keys enter
 * only through SetKeys, which sorts, or Insert, which finds the right place. An edit can therefore
 * change a key's index, and callers must go on with the returned one.
 */
#include "engine/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Math/Mathf.h"

namespace Engine {

namespace {

// Compares time alone, so keys at one time count as equal: the stable sort keeps their order and
// Insert puts a new one behind them.
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// m0 and m1 are slopes already multiplied by the segment's length, since s runs from 0 to 1. With
// flat tangents from 0 to 1, s = 0.25 gives 0.15625 and s = 0.5 gives 0.5.
float Hermite(float v0, float m0, float v1, float m1, float s) {
    float s2 = s * s;
    float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * v0 + (s3 - 2.0f * s2 + s) * m0 + (s3 - s2) * m1 +
           (-2.0f * s3 + 3.0f * s2) * v1;
}

float CubicBezier(float p0, float p1, float p2, float p3, float u) {
    float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

// Parameter u in [0, 1] where the Bezier's time component (0, a, b, 1) reaches s. Newton steps
// kept inside a shrinking bracket, so odd weights cannot make it diverge.
float SolveBezierTime(float a, float b, float s) {
    // The solution stays between lo and hi. This needs a and b in [0, 1], where the time component
    // never falls as u grows, so a value below s means the solution lies to the right. The caller
    // clamps the weights for this reason.
    float lo = 0.0f, hi = 1.0f, u = s;
    for (int i = 0; i < 32; ++i) {
        float x = CubicBezier(0.0f, a, b, 1.0f, u) - s;
        if (std::fabs(x) < 1e-7f) break;
        if (x < 0.0f)
            lo = u;
        else
            hi = u;
        float v = 1.0f - u;
        float dx = 3.0f * v * v * a + 6.0f * v * u * (b - a) + 3.0f * u * u * (1.0f - b);
        // A nearly flat slope would throw the step far away, so next is put outside the bracket on
        // purpose and the line below halves the bracket instead. The same happens to a step that
        // leaves it: with a = 1, b = 0 and s = 0.25, the first step goes from 0.25 to 0, which is
        // not above lo, so u becomes 0.125.
        float next = dx > 1e-6f ? u - x / dx : lo - 1.0f;
        u = (next > lo && next < hi) ? next : 0.5f * (lo + hi);
    }
    return u;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // With both tangents equal to the slope the cubic terms cancel and the segment is a straight
    // line: from (0, 0) to (2, 6) the slope is 3 and time 1 gives 3.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope),
                          Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

// Needs at least one key. Times already inside the range, both ends included, come back unchanged,
// so a looping curve still shows its last value at exactly the last key's time.
float AnimationCurve::WrapTime(float time) const {
    const float first = _keys.front().time;
    const float last = _keys.back().time;
    const float span = last - first;
    // NaN counts as before the start.
    const bool before = !(time >= first);
    const bool after = time > last;
    if (!before && !after) return time;

    WrapMode mode = before ? preWrapMode : postWrapMode;
    // The nearest end is the answer unless a repeating mode replaces it. Infinite times, NaN and a
    // zero span keep it, as they cannot be repeated.
    float wrapped = before ? first : last;
    if (span > 0.0f && std::isfinite(time)) {
        // With keys from 1 to 3, time 4.5 is 3.5 past the start: Loop leaves 1.5 and gives 2.5,
        // PingPong is on its way back at 0.5 and gives 1.5.
        if (mode == WrapMode::Loop) wrapped = first + Mathf::Repeat(time - first, span);
        if (mode == WrapMode::PingPong) wrapped = first + Mathf::PingPong(time - first, span);
    }
    // Rounding in Repeat may land a hair outside the range.
    return std::isnan(wrapped) ? first : Mathf::Clamp(wrapped, first, last);
}

float AnimationCurve::EvaluateSegment(size_t i, float time) const {
    const Keyframe& k0 = _keys[i];
    const Keyframe& k1 = _keys[i + 1];
    // An infinite tangent makes a step: the value holds until the next key. Tested first, because
    // infinity in the formulas below would spoil the result.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    // Not zero: Evaluate picks the segment so that k0.time <= time < k1.time.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    if (!k0.outWeighted() && !k1.inWeighted()) return Hermite(k0.value, m0, k1.value, m1, s);

    // Weighted: a Bezier whose inner control points sit at the weights' fractions of the segment.
    const float wOut = k0.outWeighted() ? Mathf::Clamp01(k0.outWeight) : Keyframe::kDefaultWeight;
    // A side without a weight takes the default, so one weighted key is enough to get here.
    // Weights of 0.5 out and 0.25 in put the inner points at 0.5 and 0.75 of the segment's time.
    const float wIn = k1.inWeighted() ? Mathf::Clamp01(k1.inWeight) : Keyframe::kDefaultWeight;
    // The Bezier gives time and value from the same u, so u is first solved from the time and then
    // used for the value.
    const float u = SolveBezierTime(wOut, 1.0f - wIn, s);
    return CubicBezier(k0.value, k0.value + wOut * m0, k1.value - wIn * m1, k1.value, u);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (_keys.size() == 1) return _keys.front().value;

    time = WrapTime(time);
    // At the last key there is no next key, and the segment lookup below would read past the end.
    if (time >= _keys.back().time) return _keys.back().value;
    // First key after time; keys sharing a time make an instant jump to the later one.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The wrapped time is not before the first key, so next is at least 1. With keys at 0, 1, 1, 2
    // and time 1, next is 3 and segment 2 starts at the later of the twin keys.
    return EvaluateSegment(static_cast<size_t>(next - _keys.begin()) - 1, time);
}

// Compares exactly, without a tolerance: times that differ by a rounding error count as different
// keys.
int AnimationCurve::IndexOfTime(float time) const {
    for (size_t i = 0; i < _keys.size(); ++i)
        if (_keys[i].time == time) return static_cast<int>(i);
    return -1;
}

int AnimationCurve::Insert(const Keyframe& key) {
    auto offset = std::upper_bound(_keys.begin(), _keys.end(), key, ByTime) - _keys.begin();
    _keys.insert(_keys.begin() + offset, key);
    return static_cast<int>(offset);
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    // Only the new key is smoothed; its neighbours keep their tangents.
    if (index >= 0) SmoothTangents(index, 0.0f);
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (IndexOfTime(key.time) >= 0) return -1;
    return Insert(key);
}

bool AnimationCurve::ValidIndex(int index, const char* operation) const {
    if (index >= 0 && index < length()) return true;
    Debug::LogError(std::string("[AnimationCurve] ") + operation + ": key index " + std::to_string(index) +
                    " out of range (" + std::to_string(length()) + " keys)");
    return false;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (!ValidIndex(index, "MoveKey")) return -1;
    // Copied before the erase, as key may refer to an element of this curve's own list.
    Keyframe moved = key;
    int clash = IndexOfTime(key.time);
    // Finding the key itself is no clash, so its value can change while its time stays.
    if (clash >= 0 && clash != index) moved.time = _keys[static_cast<size_t>(index)].time;
    // Erased before the insert, so the returned index is final: with keys at 0, 1, 2, moving the
    // first to 1.5 leaves 1, 2 and returns 1.
    _keys.erase(_keys.begin() + index);
    return Insert(moved);
}

void AnimationCurve::RemoveKey(int index) {
    if (!ValidIndex(index, "RemoveKey")) return;
    _keys.erase(_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (!ValidIndex(index, "SmoothTangents")) return;
    const auto i = static_cast<size_t>(index);
    Keyframe& key = _keys[i];
    auto slope = [](const Keyframe& a, const Keyframe& b) {
        float dt = b.time - a.time;
        // Keys sharing a time have no slope; 0 avoids the division.
        return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
    };
    const bool hasPrev = i > 0;
    const bool hasNext = i + 1 < _keys.size();
    float tangent = 0.0f;
    if (hasPrev && hasNext) {
        float w = Mathf::Clamp(weight, -1.0f, 1.0f);
        // With slopes 2 before and 4 after, weight 0 gives 3, weight 1 gives 2 and weight -1 gives
        // 4.
        tangent = 0.5f * (1.0f + w) * slope(_keys[i - 1], key) + 0.5f * (1.0f - w) * slope(key, _keys[i + 1]);
    } else if (hasPrev) {
        tangent = slope(_keys[i - 1], key);
    } else if (hasNext) {
        tangent = slope(key, _keys[i + 1]);
    }
    // Both sides get the same slope, so the curve passes the key without a corner; a step set by
    // an infinite tangent is overwritten.
    key.inTangent = tangent;
    key.outTangent = tangent;
}

}  // namespace Engine
