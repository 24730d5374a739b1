#pragma once
// Lift tuning of one flight parameter set: the sine multipliers by angle of attack, the low- and
// high-angle thresholds (degrees) and the share of lift kept after a stall.

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerLift {
    float DefaultSinMultiplier = 0.0f;
    float LowAngleSinMultiplier = 0.0f;
    float LowAngleMultiplier = 0.0f;
    float LowAngleThresholdDegrees = 0.0f;
    float HighAngleThresholdDegrees = 0.0f;
    float PostStallLiftRetention = 1.0f;

    static void Fields(auto& self, auto& v) {
        v("DefaultSinMultiplier", self.DefaultSinMultiplier);
        v("LowAngleSinMultiplier", self.LowAngleSinMultiplier);
        v("LowAngleMultiplier", self.LowAngleMultiplier);
        v("LowAngleThresholdDegrees", self.LowAngleThresholdDegrees);
        v("HighAngleThresholdDegrees", self.HighAngleThresholdDegrees);
        v("PostStallLiftRetention", self.PostStallLiftRetention);
    }
};

}  // namespace Game::Features::PlaneFlight::Config
