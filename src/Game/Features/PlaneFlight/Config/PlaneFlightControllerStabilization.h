#pragma once
// Stabilisation of one flight parameter set: the initial stabilisation after launch and the
// automatic one after idle seconds, each with its curve (linear from (0, 0) to (1, 1) by default; a
// missing curve keeps the controller's own).

#include <optional>

#include "engine/Math/AnimationCurve.h"

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerStabilization {
    float Duration = 0.0f;
    float TargetPitchDegrees = 0.0f;
    std::optional<Engine::AnimationCurve> Curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float AutoAfterIdleSeconds = 0.0f;
    float AutoDurationSeconds = 0.0f;
    std::optional<Engine::AnimationCurve> AutoCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool LevelWings = false;
    bool AlignToLaunchForward = false;

    static void Fields(auto& self, auto& v) {
        v("Duration", self.Duration);
        v("TargetPitchDegrees", self.TargetPitchDegrees);
        v("Curve", self.Curve);
        v("AutoAfterIdleSeconds", self.AutoAfterIdleSeconds);
        v("AutoDurationSeconds", self.AutoDurationSeconds);
        v("AutoCurve", self.AutoCurve);
        v("LevelWings", self.LevelWings);
        v("AlignToLaunchForward", self.AlignToLaunchForward);
    }
};

}  // namespace Game::Features::PlaneFlight::Config
