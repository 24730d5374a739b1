#pragma once
// A/B record: the community button: on, the best-distance window in which it shows and its place.

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct DiscordConfig {
    static constexpr std::string_view ClassName = "DiscordConfig";

    bool enabled = false;
    int32_t minDistanceDisplay = 400;
    int32_t maxDistanceDisplay = 800;
    int32_t indexDiscordPosition = 0;
    std::string link;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("minDistanceDisplay", self.minDistanceDisplay);
        v("maxDistanceDisplay", self.maxDistanceDisplay);
        v("indexDiscordPosition", self.indexDiscordPosition);
        v("link", self.link);
    }
};

}  // namespace Game::Core::Config::ABConfigs
