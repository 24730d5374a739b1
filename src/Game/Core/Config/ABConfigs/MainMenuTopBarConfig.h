#pragma once
// A/B record: the top bar layout variant.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct MainMenuTopBarConfig {
    static constexpr std::string_view ClassName = "MainMenuTopBarConfig";

    int32_t indexPanel = 0;

    static void Fields(auto& self, auto& v) { v("indexPanel", self.indexPanel); }
};

}  // namespace Game::Core::Config::ABConfigs
