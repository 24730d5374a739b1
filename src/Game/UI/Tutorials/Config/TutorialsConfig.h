/*
 * Gathers the settings of several tutorials, each an optional part, with one flag of its own.
 * Fields hands the members to a visitor under their keys, the base's first, and SOTutorialsConfig
 * puts the same type into an SORemoteConfig.
 */
#pragma once
// Versioned configuration of the tutorials. A tutorial whose part is absent, or not Enabled, is not
// registered for the run.

#include <optional>
#include <string_view>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"
#include "Game/UI/Tutorials/Config/LaunchTutorialConfig.h"
#include "Game/UI/Tutorials/FlightControlsTutorial/Config/FlightControlsTutorialConfig.h"
#include "Game/UI/Tutorials/UpgradesTutorial/Config/UpgradesTutorialConfig.h"

namespace Game::UI::Tutorials::Config {

class TutorialsConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "TutorialsConfig";

    bool HideUiOnFirstLaunch = false;
    // The member has the same name as its type, so the type is written with its full path. An
    // empty optional means the part is absent.
    std::optional<::Game::UI::Tutorials::Config::LaunchTutorialConfig> LaunchTutorialConfig;
    std::optional<::Game::UI::Tutorials::UpgradesTutorial::Config::UpgradesTutorialConfig>
        UpgradesTutorialConfig;
    std::optional<::Game::UI::Tutorials::FlightControlsTutorial::Config::FlightControlsTutorialConfig>
        FlightControlsTutorialConfig;

    // self is deduced, so one list serves const and mutable objects. A new member must be added
    // here, or visitors will not see it.
    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("HideUiOnFirstLaunch", self.HideUiOnFirstLaunch);
        v("LaunchTutorialConfig", self.LaunchTutorialConfig);
        v("UpgradesTutorialConfig", self.UpgradesTutorialConfig);
        v("FlightControlsTutorialConfig", self.FlightControlsTutorialConfig);
    }
};

class SOTutorialsConfig : public Core::Config::SORemoteConfig<TutorialsConfig> {};

}  // namespace Game::UI::Tutorials::Config
