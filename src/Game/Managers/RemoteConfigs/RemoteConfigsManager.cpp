/*
 * Fills the configuration slots through the class's own setters, so a start-up pass and a direct
 * set end in the same fields. Resolve pairs a type's built-in asset with the remote service chosen
 * at construction, and Initialize makes one such call per slot.
 */
#include "Game/Managers/RemoteConfigs/RemoteConfigsManager.h"

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

namespace Game::Managers::RemoteConfigs {

namespace {

// The built-in asset's configuration resolved against the remote item (cached per class).
template <class T>
std::shared_ptr<const T> Resolve(const Platform::PublisherSdk::IRemoteConfigService& sdk) {
    // The asset has to load first, since its config is the fallback handed to GetItemOrDefault
    // together with the remote service.
    auto asset = Core::Config::SORemoteConfig<T>::Load();
    return Core::Config::JsonRemoteConfig::GetItemOrDefault<T>(asset.config, sdk);
}

}  // namespace

// Takes the address of the shared service instance; no configuration is resolved until Initialize.
RemoteConfigsManager::RemoteConfigsManager()
    : _sdk(&Platform::PublisherSdk::RemoteConfigService::Instance()) {}

// Overwrites each slot, so a value set directly before this call is lost, while one set after it
// stays.
void RemoteConfigsManager::Initialize() {
    SetPlaneFlightControllerConfig(
        Resolve<::Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig>(*_sdk));
    SetLevelContentToggleConfig(
        Resolve<::Game::Features::LevelContentToggle::Config::LevelContentToggleConfig>(*_sdk));
    SetTinyMessageConfig(Resolve<::Game::UI::Popups::TinyMessage::Config::TinyMessageConfig>(*_sdk));
    SetBannerNoAdsConfig(Resolve<::Game::Features::BannerAds::Config::BannerNoAdsConfig>(*_sdk));
    SetNotificationsConfig(Resolve<::Game::Features::Notifications::Config::NotificationsConfig>(*_sdk));
    SetPerformanceMonitorConfig(
        Resolve<::Game::Features::PerformanceMonitor::Config::PerformanceMonitorConfig>(*_sdk));
    SetEconomyConfig(Resolve<::Game::Core::Config::EconomyConfig>(*_sdk));
    SetGameplayCameraConfig(Resolve<::Game::Features::GameplayCamera::Config::GameplayCameraConfig>(*_sdk));
    SetLevelOrderConfig(Resolve<::Game::Features::LevelOrder::Config::LevelOrderConfig>(*_sdk));
    SetTutorialsConfig(Resolve<::Game::UI::Tutorials::Config::TutorialsConfig>(*_sdk));
    SetSurveyConfig(Resolve<::Game::Features::Surveys::Config::SurveyConfig>(*_sdk));
}

}  // namespace Game::Managers::RemoteConfigs
