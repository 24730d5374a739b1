#pragma once
// A/B record: an ejected pilot's bodies get more mass and stiffer joints.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct CharacterMassAfterEjectionConfig {
    static constexpr std::string_view ClassName = "CharacterMassAfterEjectionConfig";

    bool increaseMass = false;

    static void Fields(auto& self, auto& v) { v("increaseMass", self.increaseMass); }
};

}  // namespace Game::Core::Config::ABConfigs
