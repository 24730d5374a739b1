/*
 * Gathers stateless scalar helpers for game code. The angle functions rest on Repeat: DeltaAngle
 * uses it to find the short way round, and the lerp, move and damp variants add that difference to
 * the current angle. Their results are not wrapped back to 0 to 360. The damping functions write
 * through the caller's velocity, so each animated value needs its own variable, kept from call to
 * call.
 */
#pragma once
// Scalar helpers in the conventions game code expects: degrees for angles, clamped lerps,
// Round() rounding half to even, Sign(0) == 1.

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // This is the smallest positive float, not the rounding step at 1, so adding it to an ordinary
    // value changes nothing.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    /// Rounds half to even (2.5 -> 2, 3.5 -> 4).
    static float Round(float v) { return std::nearbyint(v); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Floor comes before the cast because a cast truncates towards zero: -1.5 must give -2, not
    // -1.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // A NaN v fails both comparisons and passes through.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v) {
        // Also works with a above b: 10, 0 and 7.5 give 0.25.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the values, to about 0.001 near 1000. The Epsilon term keeps it
        // above zero, without which 0 and 0 would fail the strict comparison.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    /// Loops t into [0, length).
    static float Repeat(float t, float length) {
        // Floor rather than truncation handles negatives: -30 with length 360 gives 330. The clamp
        // absorbs rounding error; length must not be zero.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // With length 3, a t of 4 gives 3 - |4 - 3| = 2, on the way back down.
        return length - Abs(t - length);
    }
    /// Shortest difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        // From 10 to 350 is 340, which becomes -20.
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        // Adding delta restates the target on the near side: 350 towards 10 by 5 goes to 355, not
        // down through 180.
        return MoveTowards(current, current + delta, maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic has zero slope at both ends; t 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// Critically damped spring towards target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity) {
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // Approximates exp(-x). For x of zero or more it stays within 0 to 1, so a long time step
        // damps harder instead of blowing up.
        float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        // The spring aims at a target pulled in to within maxChange, which is how maxSpeed takes
        // effect; the requested one is kept for the overshoot test below.
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * e;
        float output = target + (change + temp) * e;
        // The two tests agree when output has passed the requested target, so the value is pinned
        // there.
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            velocity = (output - originalTarget) / deltaTime;
        }
        return output;
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime, float maxSpeed = Infinity) {
        // Puts the target in the same turn as current, so 350 to 10 springs towards 370.
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
    }
    /// Smooth 2D gradient noise in [0, 1], repeating every 256 units.
    static float PerlinNoise(float x, float y);
};

}  // namespace Engine
