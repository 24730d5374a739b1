#pragma once
// A/B record: the universes map: locked content, layout variant and the chest reward of a finished
// level.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct UniversesUI {
    static constexpr std::string_view ClassName = "UniversesUI";

    bool isLockedContentVisible = true;
    int32_t indexLockedUI = 1;
    int32_t screenUI = 0;
    bool chestReward = false;
    int32_t coinsReward = 100;
    int32_t ticketsReward = 5;
    int32_t gemsReward = 1;

    static void Fields(auto& self, auto& v) {
        v("isLockedContentVisible", self.isLockedContentVisible);
        v("indexLockedUI", self.indexLockedUI);
        v("screenUI", self.screenUI);
        v("chestReward", self.chestReward);
        v("coinsReward", self.coinsReward);
        v("ticketsReward", self.ticketsReward);
        v("gemsReward", self.gemsReward);
    }
};

}  // namespace Game::Core::Config::ABConfigs
