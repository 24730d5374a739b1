/*
 * Holds how long a camera switch waits and how it then blends.
 */
#pragma once
// Blend and delay of camera switches; Custom blends follow Curve.

#include <optional>

#include "Game/Features/GameplayCamera/Config/GameplayCameraBlendStyle.h"
#include "engine/Math/AnimationCurve.h"

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraTransitionConfig {
    // The controller treats a negative delay or duration as 0; a delay of 0 switches at once.
    float DelaySeconds = 0.0f;
    float DurationSeconds = 1.0f;
    GameplayCameraBlendStyle BlendStyle = GameplayCameraBlendStyle::EaseInOut;
    // Read for Custom only, where an absent curve is replaced by this same ease from 0 to 1.
    std::optional<Engine::AnimationCurve> Curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    static void Fields(auto& self, auto& v) {
        v("DelaySeconds", self.DelaySeconds);
        v("DurationSeconds", self.DurationSeconds);
        v("BlendStyle", self.BlendStyle);
        v("Curve", self.Curve);
    }
};

}  // namespace Game::Features::GameplayCamera::Config
