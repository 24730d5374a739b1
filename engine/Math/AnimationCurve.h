#pragma once
// A keyframed curve of one float over time: cubic Hermite segments between keys (Bezier when a
// key's weights are enabled), and wrap modes for times before the first and after the last key.
// Keys are always sorted by time. An empty curve evaluates to 0, a single key to its value.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/Math/Keyframe.h"
#include "engine/Math/WrapMode.h"

namespace Engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (keys sharing a time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    /// Straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat tangents at both ends: starts and ends slowly. One key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// The same value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// The curve's value at time, after applying the wrap mode of the side time lies on.
    float Evaluate(float time) const;

    /// Adds a key with tangents smoothed against its neighbours; its index, or -1 when a key
    /// already sits at that time.
    int AddKey(float time, float value);
    /// Adds key as given; its index, or -1 when a key already sits at key.time.
    int AddKey(const Keyframe& key);
    /// Replaces the key at index by key and re-sorts; when another key already sits at
    /// key.time, the moved key keeps its old time. Returns the key's new index (-1, logged,
    /// for a bad index).
    int MoveKey(int index, const Keyframe& key);
    /// Removes the key at index (a bad index is logged and ignored).
    void RemoveKey(int index);
    /// Sets both tangents of the key at index from its neighbours' slopes. weight in [-1, 1]
    /// biases towards the slope of the segment before (1) or after (-1); 0 takes their mean.
    /// An end key takes the slope of its one segment; a lone key gets flat tangents.
    void SmoothTangents(int index, float weight);

    const std::vector<Keyframe>& keys() const { return _keys; }
    /// Replaces all keys (sorted as in the constructor).
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const { return _keys.at(static_cast<size_t>(index)); }

    /// Before the first key.
    WrapMode preWrapMode = WrapMode::ClampForever;
    /// After the last key.
    WrapMode postWrapMode = WrapMode::ClampForever;

    bool operator==(const AnimationCurve&) const = default;

private:
    /// Time brought into [first key, last key] by the wrap modes.
    float WrapTime(float time) const;
    /// Segment from key i to key i + 1 at a time inside it.
    float EvaluateSegment(size_t i, float time) const;
    bool ValidIndex(int index, const char* operation) const;
    int IndexOfTime(float time) const;
    int Insert(const Keyframe& key);

    std::vector<Keyframe> _keys;
};

}  // namespace Engine
