/*
 * Builds and samples a colour ramp. The constructor and Between both end in SetKeys, which sorts
 * the two key lists by time, and Evaluate depends on that order when it looks up colour and alpha
 * separately through one shared template.
 */
#include "engine/Rendering/Gradient.h"

#include <algorithm>

namespace Engine {

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(Color a, Color b) {
    // Opacity goes into its own key list because Evaluate takes only r, g and b from the colour
    // keys.
    return Gradient({{a.WithAlpha(1.0f), 0.0f}, {b.WithAlpha(1.0f), 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // Stable, so two keys at the same time keep the order given and form a hard step: the first
    // applies up to that time, the second just after it.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

namespace {

// Index of the first key after t and the blend factor towards it; shared by both key kinds.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.1 / 0.4 = 0.25. The span test avoids
            // dividing by zero.
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Sample(_colorKeys, t, Color::white(), [](const GradientColorKey& k) { return k.color; });
    float a = Sample(_alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {c.r, c.g, c.b, a};
}

}  // namespace Engine
