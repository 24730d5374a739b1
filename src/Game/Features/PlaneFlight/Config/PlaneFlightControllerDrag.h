/*
 * Holds four drag values, each 0 until set, and hands them to a visitor by name.
 */
#pragma once
// Drag tuning of one flight parameter set.

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerDrag {
    float DefaultCosMultiplier = 0.0f;
    float DefaultMultiplier = 0.0f;
    float BaseCoefficient = 0.0f;
    float InducedLiftSquaredMultiplier = 0.0f;

    // The strings are the stored keys, so renaming one would leave its field at the default for
    // existing data.
    static void Fields(auto& self, auto& v) {
        v("DefaultCosMultiplier", self.DefaultCosMultiplier);
        v("DefaultMultiplier", self.DefaultMultiplier);
        v("BaseCoefficient", self.BaseCoefficient);
        v("InducedLiftSquaredMultiplier", self.InducedLiftSquaredMultiplier);
    }
};

}  // namespace Game::Features::PlaneFlight::Config
