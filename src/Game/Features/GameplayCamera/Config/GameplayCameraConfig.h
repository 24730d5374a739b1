#pragma once
// Versioned configuration of the gameplay cameras by level theme (a key is a set of theme bits) and
// engine upgrade level.

#include <optional>
#include <string_view>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"
#include "Game/Data/LevelTheme.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraLevelConfig.h"
#include "Game/Utils/SerializableDictionary.h"

namespace Game::Features::GameplayCamera::Config {

class GameplayCameraConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "GameplayCameraConfig";

    Utils::SerializableDictionary<Data::LevelTheme, std::optional<GameplayCameraLevelConfig>>
        LevelConfigsByTheme;

    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("LevelConfigsByTheme", self.LevelConfigsByTheme);
    }
};

class SOGameplayCameraConfig : public Core::Config::SORemoteConfig<GameplayCameraConfig> {};

}  // namespace Game::Features::GameplayCamera::Config
