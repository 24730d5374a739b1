#pragma once
// A tween of one value read through a getter and written through a setter. The start value is
// read when the tween starts (after its delay, or when a sequence first reaches it), so tweens
// chained in a sequence pick up where the previous one left the value.

#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Tweening/TweenCore.h"

namespace Engine::Tweening {

/// Rounds every component of a value to whole units (for pixel-snapped moves).
template <class T>
T SnapValue(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return std::round(v);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return {std::round(v.x), std::round(v.y)};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return {std::round(v.x), std::round(v.y), std::round(v.z)};
    } else {
        return v;  // colours are never snapped
    }
}

template <class T>
class ValueTweenCore : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    /// Custom change from start to end (rotations take the short way per axis).
    using ChangeFunction = std::function<T(const T& start, const T& end)>;
    /// Custom value for an eased fraction (punches oscillate around the start).
    using EvaluateFunction = std::function<T(const T& start, const T& change, float eased)>;

    ValueTweenCore(Getter get, Setter set, T end, double seconds)
        : getter(std::move(get)), setter(std::move(set)), endValue(end) {
        duration = seconds > 0.0 ? seconds : 0.0;
    }

    Getter getter;
    Setter setter;
    T endValue;
    ChangeFunction change;
    EvaluateFunction evaluate;

    const T& startValue() const { return _start; }
    const T& changeValue() const { return _change; }

protected:
    bool Startup() override {
        if (!getter || !setter) return false;
        T current = getter();
        T end = relative ? current + endValue : endValue;
        if (from) {
            _start = end;
            end = current;
        } else {
            _start = current;
        }
        _change = change ? change(_start, end) : end - _start;
        _end = _start + _change;
        if (!change) _end = end;
        return true;
    }

    void Render(int, double, int loop, double position, bool) override {
        if (!TweenCore::LinksAlive()) {
            KillRoot();
            return;
        }
        float t = duration > 0.0 ? static_cast<float>(position / duration) : 1.0f;
        if (loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1.0f - t;
        float eased = EaseFraction(t);
        T base = _start;
        if (loopType == LoopType::Incremental) base = _start + _change * static_cast<float>(loop);
        T value{};
        if (evaluate) {
            value = evaluate(base, _change, eased);
        } else if (eased == 1.0f && loopType != LoopType::Incremental) {
            value = _end;  // exactly the end value, not start + (end - start)
        } else {
            value = base + _change * eased;
        }
        if (snapping) value = SnapValue(value);
        setter(value);
    }

private:
    T _start{};
    T _change{};
    T _end{};
};

}  // namespace Engine::Tweening
