#pragma once
// A/B record: the unlock-wings popup: on, from which level counter and engine tier.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct InstantWingPanel {
    static constexpr std::string_view ClassName = "InstantWingPanel";

    bool enableInstantWing = false;
    int32_t startLevel = 0;
    int32_t fromXengineLevel = 0;
    bool showAsLongAsRVWatch = false;

    static void Fields(auto& self, auto& v) {
        v("enableInstantWing", self.enableInstantWing);
        v("startLevel", self.startLevel);
        v("fromXengineLevel", self.fromXengineLevel);
        v("showAsLongAsRVWatch", self.showAsLongAsRVWatch);
    }
};

}  // namespace Game::Core::Config::ABConfigs
