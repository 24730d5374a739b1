#pragma once
// A/B record: gems as the payment of free extras instead of videos, their timer and the gems a
// purchase gives.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct GemConfig {
    static constexpr std::string_view ClassName = "GemConfig";

    bool useGems = false;
    bool disableGemTimer = false;
    int32_t cooldownSeconds = 600;
    bool multipleGemUpgrades = false;
    int32_t gemsAmount = 5;

    static void Fields(auto& self, auto& v) {
        v("useGems", self.useGems);
        v("disableGemTimer", self.disableGemTimer);
        v("cooldownSeconds", self.cooldownSeconds);
        v("multipleGemUpgrades", self.multipleGemUpgrades);
        v("gemsAmount", self.gemsAmount);
    }
};

}  // namespace Game::Core::Config::ABConfigs
