/*
 * Plays three short feedback effects as coroutines that advance once per frame on unscaled time.
 * Each looks its target up again after every wait, since it may have been destroyed in between,
 * and returns if it is gone. Each ends by writing the exact resting value, because the last frame
 * rarely lands on the end of the duration.
 */
#include "Game/Shop/WingmanEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace Game::Shop {

using Engine::Color;
using Engine::Time;
using Engine::Vector2;
using Engine::Vector3;

// Growth is fast at first: with to = 1.2, t = 0.1 already gives 1.1. At t = 1 it gives about
// 1.1998, just short of the target.
float WingmanEffects::PunchGrowth(float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f + (to - 1.0f) * (1.0f - std::exp2(-10.0f * t));
}

Engine::Routine WingmanEffects::Shake(Engine::Ref<Engine::UI::RectTransform> target, Vector2 rest,
                                      float magnitude, float duration) {
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::unscaledDeltaTime()) {
        auto* rect = target.get();
        if (rect == nullptr) co_return;
        // Fades linearly: magnitude 10 halfway through allows offsets of up to 5 per axis. A zero
        // duration skips the loop, so nothing is divided by it.
        float strength = magnitude * (1.0f - elapsed / duration);
        rect->SetAnchoredPosition(rest + Vector2(Engine::Random::Range(-1.0f, 1.0f) * strength,
                                                 Engine::Random::Range(-1.0f, 1.0f) * strength));
        co_await Engine::NextFrame{};
    }
    if (auto* rect = target.get()) rect->SetAnchoredPosition(rest);
}

Engine::Routine WingmanEffects::Flash(Engine::Ref<Engine::UI::Graphic> graphic, Color initial, Color flash,
                                      float duration) {
    // The minimum makes each leg draw at least one frame, so the flash colour appears even with a
    // zero duration.
    const float half = std::max(duration * 0.5f, 1e-4f);
    for (int leg = 0; leg < 2; ++leg) {
        const Color from = leg == 0 ? initial : flash;
        const Color to = leg == 0 ? flash : initial;
        for (float elapsed = 0.0f; elapsed < half; elapsed += Time::unscaledDeltaTime()) {
            auto* g = graphic.get();
            if (g == nullptr) co_return;
            g->SetColor(Color::Lerp(from, to, elapsed / half));
            co_await Engine::NextFrame{};
        }
    }
    if (auto* g = graphic.get()) g->SetColor(initial);
}

Engine::Routine WingmanEffects::Punch(Engine::Ref<Engine::Transform> target, Vector3 base, float to,
                                      float duration) {
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::unscaledDeltaTime()) {
        auto* t = target.get();
        if (t == nullptr) co_return;
        t->SetLocalScale(base * PunchGrowth(to, elapsed / duration));
        co_await Engine::NextFrame{};
    }
    // The return starts from the full peak, which the growth curve only approaches; with a zero
    // duration the effect is this return alone.
    const Vector3 peak = base * to;
    for (float elapsed = 0.0f; elapsed < PunchReturnSeconds; elapsed += Time::unscaledDeltaTime()) {
        auto* t = target.get();
        if (t == nullptr) co_return;
        t->SetLocalScale(Vector3::Lerp(peak, base, elapsed / PunchReturnSeconds));
        co_await Engine::NextFrame{};
    }
    if (auto* t = target.get()) t->SetLocalScale(base);
}

}  // namespace Game::Shop
