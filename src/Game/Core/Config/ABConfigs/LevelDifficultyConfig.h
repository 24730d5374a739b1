/*
 * Five pricing floats with built-in defaults, exposed to a visitor through Fields; the record does
 * no calculation or range check itself.
 */
#pragma once
// A/B record: older pricing parameters; fetched but not read by the game.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct LevelDifficultyConfig {
    static constexpr std::string_view ClassName = "LevelDifficultyConfig";

    float startingPriceExpMultiplier = 3.75f;
    float incomeExtraExpMultiplier = 0.25f;
    float incomeStartingPrice = 100.0f;
    float generalStartingPrice = 100.0f;
    float finalPricingFactor = 1.0f;

    // Each key is a separate literal, so renaming a member leaves its key unchanged, and a new
    // member stays unseen by visitors until it is listed here.
    static void Fields(auto& self, auto& v) {
        v("startingPriceExpMultiplier", self.startingPriceExpMultiplier);
        v("incomeExtraExpMultiplier", self.incomeExtraExpMultiplier);
        v("incomeStartingPrice", self.incomeStartingPrice);
        v("generalStartingPrice", self.generalStartingPrice);
        v("finalPricingFactor", self.finalPricingFactor);
    }
};

}  // namespace Game::Core::Config::ABConfigs
