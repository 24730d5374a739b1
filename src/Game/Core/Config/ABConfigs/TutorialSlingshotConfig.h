#pragma once
// A/B record: the slingshot part of the first-flights tutorial.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct TutorialSlingshotConfig {
    static constexpr std::string_view ClassName = "TutorialSlingshotConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
