#pragma once
// Versioned configuration of the level order: row i orders universe i's levels by theme; switches
// for the alternative city levels and for keeping the displayed engine top speeds with the position
// when reordering.

#include <string_view>
#include <vector>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"
#include "Game/Data/LevelTheme.h"

namespace Game::Features::LevelOrder::Config {

class LevelOrderConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "LevelOrderConfig";

    std::vector<std::vector<Data::LevelTheme>> LevelOrderPerUniverse;
    bool UseAlternativeCityLevel = false;
    bool ResortMaxSpeedWithLevel = false;

    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("LevelOrderPerUniverse", self.LevelOrderPerUniverse);
        v("UseAlternativeCityLevel", self.UseAlternativeCityLevel);
        v("ResortMaxSpeedWithLevel", self.ResortMaxSpeedWithLevel);
    }
};

class SOLevelOrderConfig : public Core::Config::SORemoteConfig<LevelOrderConfig> {};

}  // namespace Game::Features::LevelOrder::Config
