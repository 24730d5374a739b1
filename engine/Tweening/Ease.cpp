/*
 * Turns normalised time into an eased fraction and translates between eases and their names.
 * Evaluate pins both ends first and then picks a formula for the ease; the elastic, bounce and
 * flash families go through shared helpers, which the in, out and in-out variants call with
 * remapped time or values. Parse relies on TryParse, which scans kNames just as Name does, so a
 * new ease needs an entry in that table as well as a case in the switch. No state is kept between
 * calls.
 */
#include "engine/Tweening/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Core/Debug.h"
#include "engine/Math/Mathf.h"

namespace Engine::Tweening {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI * 0.5f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool in) {
    // Amplitudes below 1 would not reach the end value, so they read as 1.
    float a = amplitude < 1.0f ? 1.0f : amplitude;
    float p = period > 0.0f ? period : 0.3f;
    // Phase shift that makes a times the sine exactly -1 where the exponential is 1, so the out
    // curve starts on 0 and the in curve ends on 1. With a = 1 and p = 0.3 it is 0.075. asin has
    // no value above 1, so a must already be at least 1 here.
    float s = p / (2.0f * kPi) * std::asin(1.0f / a);
    if (in) {
        t -= 1.0f;
        return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
    }
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}

// Triangle wave with an odd number of flashes, so it ends on 1; a decay pulls it towards t.
float FlashWave(float t, float flashes, float decay) {
    // Setting the lowest bit lifts an even count to the next odd one: the default overshoot
    // 1.70158 rounds to 2 and gives 3 flashes.
    int n = Mathf::Max(1, Mathf::RoundToInt(flashes)) | 1;
    float phase = t * static_cast<float>(n);
    int k = static_cast<int>(std::floor(phase));
    float frac = phase - static_cast<float>(k);
    // Even stretches rise and odd ones fall. With 3 flashes and t = 0.4, phase is 1.2, so k is 1
    // and wave is 0.8; a decay of 1 then gives 0.4 + 0.4 * 0.6 = 0.64.
    float wave = (k % 2 == 0) ? frac : 1.0f - frac;
    if (decay > 0.0f) wave = t + (wave - t) * std::pow(1.0f - t, decay);
    return wave;
}

// Keep the size equal to the number of entries: a spare slot would be filled with Unset and an
// empty text, which an empty name would then match in TryParse.
const std::array<std::pair<Ease, std::string_view>, 36> kNames = {{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The result is a view into the caller's characters, so it must not outlive them. A blank name
// comes back empty and matches no entry of kNames.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

float Eases::Evaluate(Ease ease, float t, float overshoot, float period) {
    // The exponential and elastic formulas only come close to their far end (InExpo gives 2^-10,
    // about 0.001, at 0), so both ends are returned outright.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        // The first half is 0.5 * (2t)^4, hence the factor 8, and the second half mirrors it; both
        // give 0.5 at t = 0.5.
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            return Elastic(t, overshoot, period, true);
        case Ease::OutElastic:
            return Elastic(t, overshoot, period, false);
        case Ease::InOutElastic:
            // Each half runs a whole curve in half the time and height. A period of 0 is still 0
            // after the scaling, so Elastic falls back to 0.3.
            if (t < 0.5f) return 0.5f * Elastic(2.0f * t, overshoot, period * 1.5f, true);
            return 0.5f * Elastic(2.0f * t - 1.0f, overshoot, period * 1.5f, false) + 0.5f;
        case Ease::InBack:
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Halving the curve would halve its overshoot too, so the factor is raised: 1.70158
            // dips about 0.1 below 0 in InBack, and 2.595 dips about 0.2, which is 0.1 again once
            // halved.
            float s = overshoot * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
        case Ease::Flash:
            return FlashWave(t, overshoot, period);
        case Ease::InFlash:
            return FlashWave(t * t, overshoot, period);
        case Ease::OutFlash:
            return FlashWave(-t * (t - 2.0f), overshoot, period);
        case Ease::InOutFlash:
            return FlashWave(t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f, overshoot, period);
    }
    // Reached only by a value that is no enumerator, as the switch covers them all.
    return t;
}

bool Eases::TryParse(std::string_view name, Ease& out) {
    name = Trim(name);
    for (const auto& [ease, text] : kNames) {
        if (EqualsIgnoreCase(text, name)) {
            out = ease;
            return true;
        }
    }
    return false;
}

Ease Eases::Parse(std::string_view name) {
    Ease ease = Ease::Linear;
    if (TryParse(name, ease)) return ease;
    // Quotes the name as it was given, blanks included, because TryParse trims only its own copy
    // of the view.
    Debug::LogWarning("[Tweening] Unknown ease \"" + std::string(name) + "\", using Linear");
    return Ease::Linear;
}

// The views point at string literals, so they stay valid for the whole run. A value missing from
// the table reads as Linear, in line with Evaluate's fallback.
std::string_view Eases::Name(Ease ease) {
    for (const auto& [e, text] : kNames) {
        if (e == ease) return text;
    }
    return "Linear";
}

}  // namespace Engine::Tweening
