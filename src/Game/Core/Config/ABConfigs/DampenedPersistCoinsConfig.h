#pragma once
// A/B record: dampened coin persistence; fetched but not read by the game.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct DampenedPersistCoinsConfig {
    static constexpr std::string_view ClassName = "DampenedPersistCoinsConfig";

    bool easyEnabled = false;
    bool hardEnabled = false;

    static void Fields(auto& self, auto& v) {
        v("easyEnabled", self.easyEnabled);
        v("hardEnabled", self.hardEnabled);
    }
};

}  // namespace Game::Core::Config::ABConfigs
