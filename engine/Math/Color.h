/*
 * Holds a colour value type with channelwise arithmetic, blending and conversions. Arithmetic
 * treats alpha like the other channels and clamps nothing, so sums can pass 1 and differences can
 * fall below 0. Blending is built on those operators, and Lerp differs from LerpUnclamped only by
 * limiting t first.
 */
#pragma once
// Linear RGBA colour, each channel in [0, 1] (HDR values above 1 allowed for emission).

#include <cstdint>

#include "engine/Math/Mathf.h"
#include "engine/Math/Vector4.h"

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Green is 235/255 and blue 4/255, so this is not the pure (1, 1, 0).
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    /// From 0-255 channels.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // The float divisor keeps the division from truncating: 128 becomes about 0.502.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// From "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional); false and black for bad text.
    static bool TryParseHtml(const char* text, Color& out);

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white() * 0.5f has alpha 0.5. WithAlpha puts the opacity back.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    bool operator==(Color o) const {
        // Defers to Vector4, whose comparison decides how close the channels must be.
        return Vector4(r, g, b, a) == Vector4(o.r, o.g, o.b, o.a);
    }
    bool operator!=(Color o) const { return !(*this == o); }

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside 0 to 1 extrapolates, alpha included.
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    /// Hue, saturation, value in [0, 1] to RGB.
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(Color c, float& h, float& s, float& v);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // The weights sum to 1, so a grey keeps its own value; alpha is ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

}  // namespace Engine
