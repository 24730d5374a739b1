#pragma once
// A/B record: the pilot's colliders get a high-friction material.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct CharacterFrictionConfig {
    static constexpr std::string_view ClassName = "CharacterFrictionConfig";

    bool moreCharacterFriction = false;

    static void Fields(auto& self, auto& v) { v("moreCharacterFriction", self.moreCharacterFriction); }
};

}  // namespace Game::Core::Config::ABConfigs
