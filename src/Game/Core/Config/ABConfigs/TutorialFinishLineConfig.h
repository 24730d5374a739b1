#pragma once
// A/B record: the finish line of the tutorial level (world z; negative keeps the scene's).

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct TutorialFinishLineConfig {
    static constexpr std::string_view ClassName = "TutorialFinishLineConfig";

    int32_t zPosition = -1;

    static void Fields(auto& self, auto& v) { v("zPosition", self.zPosition); }
};

}  // namespace Game::Core::Config::ABConfigs
