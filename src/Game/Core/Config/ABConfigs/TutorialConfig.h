#pragma once
// A/B record: the tutorial of the first flights, and whether it starts with the drag.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct TutorialConfig {
    static constexpr std::string_view ClassName = "TutorialConfig";

    bool enabled = false;
    bool startByDrag = true;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("startByDrag", self.startByDrag);
    }
};

}  // namespace Game::Core::Config::ABConfigs
