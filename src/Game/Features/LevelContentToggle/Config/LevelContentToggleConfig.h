#pragma once
// Versioned configuration of the level content toggles: whether the side objects of the savannah
// levels are shown.

#include <string_view>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"

namespace Game::Features::LevelContentToggle::Config {

class LevelContentToggleConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "LevelContentToggleConfig";

    bool UseSabanaSides = false;

    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("UseSabanaSides", self.UseSabanaSides);
    }
};

class SOLevelContentToggleConfig : public Core::Config::SORemoteConfig<LevelContentToggleConfig> {};

}  // namespace Game::Features::LevelContentToggle::Config
