#pragma once
// Pitch-energy exchange of one flight parameter set: speed gained diving and lost climbing.

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerPitchEnergyExchange {
    bool UsePitchEnergyExchange = false;
    float DownRate = 0.0f;
    float DownEfficiency = 0.0f;
    float UpRate = 0.0f;
    float UpEfficiency = 0.0f;

    static void Fields(auto& self, auto& v) {
        v("UsePitchEnergyExchange", self.UsePitchEnergyExchange);
        v("DownRate", self.DownRate);
        v("DownEfficiency", self.DownEfficiency);
        v("UpRate", self.UpRate);
        v("UpEfficiency", self.UpEfficiency);
    }
};

}  // namespace Game::Features::PlaneFlight::Config
