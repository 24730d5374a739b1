#pragma once
// A/B record: dynamic difficulty: attempts that count as struggling or easy, the difficulty range,
// gravity by difficulty and bonus coins.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct DynamicDifficultyConfig {
    static constexpr std::string_view ClassName = "DynamicDifficultyConfig";

    bool enabled = false;
    int32_t struggleAttempts = 4;
    int32_t easyAttempts = 1;
    int32_t minDifficulty = -4;
    int32_t maxDifficulty = 0;
    bool UseGravity = true;
    float easyGravity = -30.0f;
    float hardGravity = -50.0f;
    bool UseCoins = false;
    float maxBonusCoinsFactor = 0.0f;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("struggleAttempts", self.struggleAttempts);
        v("easyAttempts", self.easyAttempts);
        v("minDifficulty", self.minDifficulty);
        v("maxDifficulty", self.maxDifficulty);
        v("UseGravity", self.UseGravity);
        v("easyGravity", self.easyGravity);
        v("hardGravity", self.hardGravity);
        v("UseCoins", self.UseCoins);
        v("maxBonusCoinsFactor", self.maxBonusCoinsFactor);
    }
};

}  // namespace Game::Core::Config::ABConfigs
