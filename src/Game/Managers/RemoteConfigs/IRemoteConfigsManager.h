#pragma once
// The versioned configurations of the game, each resolved once at start-up from its built-in asset
// and the publisher SDK's remote item (see JsonRemoteConfig), in this order. A configuration is null
// only when its built-in asset is missing and nothing else could be resolved, which does not happen
// in a complete build.

#include <memory>

#include "Game/Core/Config/EconomyConfig.h"
#include "Game/Features/BannerAds/Config/BannerNoAdsConfig.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraConfig.h"
#include "Game/Features/LevelContentToggle/Config/LevelContentToggleConfig.h"
#include "Game/Features/LevelOrder/Config/LevelOrderConfig.h"
#include "Game/Features/Notifications/Config/NotificationsConfig.h"
#include "Game/Features/PerformanceMonitor/Config/PerformanceMonitorConfig.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerConfig.h"
#include "Game/Features/Surveys/Config/SurveyConfig.h"
#include "Game/UI/Popups/TinyMessage/Config/TinyMessageConfig.h"
#include "Game/UI/Tutorials/Config/TutorialsConfig.h"

namespace Game::Managers::RemoteConfigs {

class IRemoteConfigsManager {
public:
    virtual ~IRemoteConfigsManager() = default;

    /// Resolves every configuration; the composition root calls it once, before any installer.
    virtual void Initialize() = 0;

    virtual std::shared_ptr<const ::Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig>
    PlaneFlightControllerConfig() const = 0;
    virtual std::shared_ptr<const ::Game::Features::LevelContentToggle::Config::LevelContentToggleConfig>
    LevelContentToggleConfig() const = 0;
    virtual std::shared_ptr<const ::Game::UI::Popups::TinyMessage::Config::TinyMessageConfig>
    TinyMessageConfig() const = 0;
    virtual std::shared_ptr<const ::Game::Features::BannerAds::Config::BannerNoAdsConfig> BannerNoAdsConfig()
        const = 0;
    virtual std::shared_ptr<const ::Game::Features::Notifications::Config::NotificationsConfig>
    NotificationsConfig() const = 0;
    virtual std::shared_ptr<const ::Game::Features::PerformanceMonitor::Config::PerformanceMonitorConfig>
    PerformanceMonitorConfig() const = 0;
    virtual std::shared_ptr<const ::Game::Core::Config::EconomyConfig> EconomyConfig() const = 0;
    virtual std::shared_ptr<const ::Game::Features::GameplayCamera::Config::GameplayCameraConfig>
    GameplayCameraConfig() const = 0;
    virtual std::shared_ptr<const ::Game::Features::LevelOrder::Config::LevelOrderConfig> LevelOrderConfig()
        const = 0;
    virtual std::shared_ptr<const ::Game::UI::Tutorials::Config::TutorialsConfig> TutorialsConfig() const = 0;
    virtual std::shared_ptr<const ::Game::Features::Surveys::Config::SurveyConfig> SurveyConfig() const = 0;
};

}  // namespace Game::Managers::RemoteConfigs
