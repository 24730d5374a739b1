/*
 * Produces reproducible random numbers: NextUInt advances a 64-bit state and returns 32 bits,
 * which become floats, integers and colours, while points and rotations use rejection sampling.
 * Calls consume differing numbers of draws, so adding or reordering one changes everything after
 * it in that stream.
 */
#include "engine/Core/RandomStream.h"

#include <cmath>

namespace Engine {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// Every stream of the engine uses the same PCG sequence; seeds pick the position.
constexpr uint64_t kSequence = 54;
// 24 bits: every result is exactly representable as a float.
constexpr float kUnitScale = 1.0f / 16777215.0f;

}  // namespace

void RandomStream::InitState(int seed) {
    _state = 0;
    // The increment must be odd for the generator to reach its full period; 54 gives 109.
    _increment = (kSequence << 1u) | 1u;
    NextUInt();
    // Going through uint32_t avoids sign extension: seed -1 adds 4294967295. The steps on either
    // side mix the seed in.
    _state += static_cast<uint64_t>(static_cast<uint32_t>(seed));
    NextUInt();
}

uint32_t RandomStream::NextUInt() {
    uint64_t old = _state;
    _state = old * kMultiplier + _increment;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask handles rot 0, where a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomStream::value() {
    return static_cast<float>(NextUInt() >> 8u) * kUnitScale;
}

float RandomStream::Range(float min, float max) {
    float t = value();
    float r = t * max + (1.0f - t) * min;
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    // Rounding in the blend can land just outside the bounds, hence the clamp, which also works
    // when min exceeds max.
    return r < lo ? lo : (r > hi ? hi : r);
}

int RandomStream::Range(int min, int maxExclusive) {
    // Returns without consuming a draw.
    if (min == maxExclusive) return min;
    if (min < maxExclusive) {
        auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
        return static_cast<int>(static_cast<int64_t>(min) + NextBelow(span));
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - maxExclusive);
    // Reversed bounds still include min and exclude maxExclusive: Range(5, 2) has span 3 and
    // yields 3, 4 or 5.
    return static_cast<int>(static_cast<int64_t>(maxExclusive) + 1 + NextBelow(span));
}

// Maps a draw to [0, bound) without bias; bound must not be zero.
uint32_t RandomStream::NextBelow(uint32_t bound) {
    // Lemire's multiply-and-reject.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound. For bound 3 it is 1, so only a low half of 0 is redrawn. The
        // outer test avoids the division in most cases when bound is small.
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32u);
}

// Rejection sampling keeps these free of sin/cos, whose last bits differ between maths libraries.
Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        Vector2 p(Signed(), Signed());
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vector3 RandomStream::insideUnitSphere() {
    for (;;) {
        Vector3 p(Signed(), Signed(), Signed());
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vector3 RandomStream::onUnitSphere() {
    for (;;) {
        Vector3 p(Signed(), Signed(), Signed());
        float sq = p.x * p.x + p.y * p.y + p.z * p.z;
        // The lower limit avoids dividing by a length near zero.
        if (sq <= 1.0f && sq > 1e-6f) {
            float inv = 1.0f / std::sqrt(sq);
            return {p.x * inv, p.y * inv, p.z * inv};
        }
    }
}

Quaternion RandomStream::rotation() {
    // A uniform point of the 4D ball, projected on its sphere, is a uniform unit quaternion.
    for (;;) {
        Quaternion q(Signed(), Signed(), Signed(), Signed());
        float sq = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (sq <= 1.0f && sq > 1e-6f) {
            float inv = 1.0f / std::sqrt(sq);
            return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
        }
    }
}

Color RandomStream::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                             float valueMin, float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the draw order, and equal bounds still consume a draw, so each call
    // takes four.
    float h = Range(hueMin, hueMax);
    float s = Range(saturationMin, saturationMax);
    float v = Range(valueMin, valueMax);
    float a = Range(alphaMin, alphaMax);
    return Color::HSVToRGB(h, s, v).WithAlpha(a);
}

}  // namespace Engine
