#pragma once
// A/B record: the upgrade part of the first-flights tutorial; instant upgrades make each step a new
// tier.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct TutorialUpgradeConfig {
    static constexpr std::string_view ClassName = "TutorialUpgradeConfig";

    bool enabled = false;
    bool instantUpgrade = false;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("instantUpgrade", self.instantUpgrade);
    }
};

}  // namespace Game::Core::Config::ABConfigs
