#pragma once
// A/B record: the order and colours of the after-crash buttons.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct AfterCrashPanelConfig {
    static constexpr std::string_view ClassName = "AfterCrashPanelConfig";

    bool reverseButtons = false;
    bool reverseColors = false;

    static void Fields(auto& self, auto& v) {
        v("reverseButtons", self.reverseButtons);
        v("reverseColors", self.reverseColors);
    }
};

}  // namespace Game::Core::Config::ABConfigs
