#pragma once
// A/B record: collisions no longer crash the plane; losing the wings or stopping on the ground
// does.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct ControlPlaneAfterCollidingConfig {
    static constexpr std::string_view ClassName = "ControlPlaneAfterCollidingConfig";

    bool isEnabled = false;

    static void Fields(auto& self, auto& v) { v("isEnabled", self.isEnabled); }
};

}  // namespace Game::Core::Config::ABConfigs
