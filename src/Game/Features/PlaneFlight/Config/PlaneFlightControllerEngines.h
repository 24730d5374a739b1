#pragma once
// Engine thrust of one flight parameter set, by the index of the controller's engines.

#include <vector>

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerEngines {
    std::vector<float> Thrust;

    static void Fields(auto& self, auto& v) { v("Thrust", self.Thrust); }
};

}  // namespace Game::Features::PlaneFlight::Config
