#pragma once
// A/B record: the upgrade hint of the first level.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct HintUpgrade {
    static constexpr std::string_view ClassName = "HintUpgrade";

    bool enableHint = false;

    static void Fields(auto& self, auto& v) { v("enableHint", self.enableHint); }
};

}  // namespace Game::Core::Config::ABConfigs
