#pragma once
// A/B record: whether the pilot character is shown.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct CharacterConfig {
    static constexpr std::string_view ClassName = "CharacterConfig";

    bool showCharacter = false;

    static void Fields(auto& self, auto& v) { v("showCharacter", self.showCharacter); }
};

}  // namespace Game::Core::Config::ABConfigs
