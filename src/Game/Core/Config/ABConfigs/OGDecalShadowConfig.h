#pragma once
// A/B record: static decal shadows on low-end level set-ups.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct OGDecalShadowConfig {
    static constexpr std::string_view ClassName = "OGDecalShadowConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
