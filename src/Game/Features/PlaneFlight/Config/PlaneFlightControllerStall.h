#pragma once
// Stall tuning of one flight parameter set: the speeds (metres per second) below which the plane
// stalls and the lift force cap while stalled.

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerStall {
    float ForwardSpeedThreshold = 0.0f;
    float TotalSpeedThreshold = 0.0f;
    float LiftForceClamp = 0.0f;

    static void Fields(auto& self, auto& v) {
        v("ForwardSpeedThreshold", self.ForwardSpeedThreshold);
        v("TotalSpeedThreshold", self.TotalSpeedThreshold);
        v("LiftForceClamp", self.LiftForceClamp);
    }
};

}  // namespace Game::Features::PlaneFlight::Config
