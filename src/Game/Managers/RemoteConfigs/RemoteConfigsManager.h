/*
 * Holds one shared pointer per configuration type, filled by Initialize and read through the
 * interface's getters. The getters and setters do no resolving of their own: they copy or replace
 * a pointer, so a reader sees whatever was stored last. Until Initialize has run, or a setter has
 * been called, a slot is null. Nothing here locks, so a set must not run at the same time as a
 * read of the same slot from another thread.
 */
#pragma once
// Resolves the eleven versioned configurations at start-up and hands them out for the rest of the
// run. Each property can also be set directly (tests, tools).

#include <memory>
#include <utility>

#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "platform/PublisherSdk/IRemoteConfigService.h"

namespace Game::Managers::RemoteConfigs {

// The setters are declared here and not on the interface, so code that holds an
// IRemoteConfigsManager can read configurations but not replace them. Swapping one takes a
// reference to this class.
class RemoteConfigsManager final : public IRemoteConfigsManager {
public:
    /// Reads the SDK's process-wide remote configuration.
    RemoteConfigsManager();
    /// Reads the given remote configuration (not owned; must outlive Initialize).
    explicit RemoteConfigsManager(const Platform::PublisherSdk::IRemoteConfigService& sdk) : _sdk(&sdk) {}

    /// For each configuration in slot order: load its built-in asset, resolve it against the
    /// remote item (cached for the run) and store the result.
    void Initialize() override;

    // Returns a copy of the shared pointer. A caller that keeps it goes on seeing the same object
    // after the slot is replaced, and must call again to get the new one.
    std::shared_ptr<const ::Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig>
    PlaneFlightControllerConfig() const override {
        return _planeFlightControllerConfig;
    }
    // Takes the pointer by value and moves it in, so a temporary from Resolve is stored without an
    // extra reference count. Null is accepted and empties the slot.
    void SetPlaneFlightControllerConfig(
        std::shared_ptr<const ::Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig> value) {
        _planeFlightControllerConfig = std::move(value);
    }
    // The type is written out in full because the getter has the same name: inside this class the
    // bare name LevelContentToggleConfig means the method, not the type.
    std::shared_ptr<const ::Game::Features::LevelContentToggle::Config::LevelContentToggleConfig>
    LevelContentToggleConfig() const override {
        return _levelContentToggleConfig;
    }
    void SetLevelContentToggleConfig(
        std::shared_ptr<const ::Game::Features::LevelContentToggle::Config::LevelContentToggleConfig> value) {
        _levelContentToggleConfig = std::move(value);
    }
    std::shared_ptr<const ::Game::UI::Popups::TinyMessage::Config::TinyMessageConfig> TinyMessageConfig()
        const override {
        return _tinyMessageConfig;
    }
    // Replacing a slot drops this object's share of the old configuration, which is destroyed once
    // no caller holds it any more.
    void SetTinyMessageConfig(
        std::shared_ptr<const ::Game::UI::Popups::TinyMessage::Config::TinyMessageConfig> value) {
        _tinyMessageConfig = std::move(value);
    }
    std::shared_ptr<const ::Game::Features::BannerAds::Config::BannerNoAdsConfig> BannerNoAdsConfig()
        const override {
        return _bannerNoAdsConfig;
    }
    void SetBannerNoAdsConfig(
        std::shared_ptr<const ::Game::Features::BannerAds::Config::BannerNoAdsConfig> value) {
        _bannerNoAdsConfig = std::move(value);
    }
    std::shared_ptr<const ::Game::Features::Notifications::Config::NotificationsConfig> NotificationsConfig()
        const override {
        return _notificationsConfig;
    }
    void SetNotificationsConfig(
        std::shared_ptr<const ::Game::Features::Notifications::Config::NotificationsConfig> value) {
        _notificationsConfig = std::move(value);
    }
    std::shared_ptr<const ::Game::Features::PerformanceMonitor::Config::PerformanceMonitorConfig>
    PerformanceMonitorConfig() const override {
        return _performanceMonitorConfig;
    }
    void SetPerformanceMonitorConfig(
        std::shared_ptr<const ::Game::Features::PerformanceMonitor::Config::PerformanceMonitorConfig> value) {
        _performanceMonitorConfig = std::move(value);
    }
    // The pointee is const here as in the other slots, so readers share one object and cannot
    // change it for each other; a different value needs a new object and SetEconomyConfig.
    std::shared_ptr<const ::Game::Core::Config::EconomyConfig> EconomyConfig() const override {
        return _economyConfig;
    }
    void SetEconomyConfig(std::shared_ptr<const ::Game::Core::Config::EconomyConfig> value) {
        _economyConfig = std::move(value);
    }
    std::shared_ptr<const ::Game::Features::GameplayCamera::Config::GameplayCameraConfig>
    GameplayCameraConfig() const override {
        return _gameplayCameraConfig;
    }
    void SetGameplayCameraConfig(
        std::shared_ptr<const ::Game::Features::GameplayCamera::Config::GameplayCameraConfig> value) {
        _gameplayCameraConfig = std::move(value);
    }
    std::shared_ptr<const ::Game::Features::LevelOrder::Config::LevelOrderConfig> LevelOrderConfig()
        const override {
        return _levelOrderConfig;
    }
    void SetLevelOrderConfig(
        std::shared_ptr<const ::Game::Features::LevelOrder::Config::LevelOrderConfig> value) {
        _levelOrderConfig = std::move(value);
    }
    std::shared_ptr<const ::Game::UI::Tutorials::Config::TutorialsConfig> TutorialsConfig() const override {
        return _tutorialsConfig;
    }
    void SetTutorialsConfig(std::shared_ptr<const ::Game::UI::Tutorials::Config::TutorialsConfig> value) {
        _tutorialsConfig = std::move(value);
    }
    // Null before the slot is filled, so code that can run ahead of Initialize has to test the
    // result.
    std::shared_ptr<const ::Game::Features::Surveys::Config::SurveyConfig> SurveyConfig() const override {
        return _surveyConfig;
    }
    void SetSurveyConfig(std::shared_ptr<const ::Game::Features::Surveys::Config::SurveyConfig> value) {
        _surveyConfig = std::move(value);
    }

private:
    // Not owned, and read by Initialize alone; the getters work from the stored results. Both
    // constructors set it from a reference, so it is not null.
    const Platform::PublisherSdk::IRemoteConfigService* _sdk;
    // The slots from here on have no initializer because a shared_ptr starts out null. A new
    // configuration needs a slot, a getter and setter pair, and a line in Initialize.
    std::shared_ptr<const ::Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig>
        _planeFlightControllerConfig;
    std::shared_ptr<const ::Game::Features::LevelContentToggle::Config::LevelContentToggleConfig>
        _levelContentToggleConfig;
    std::shared_ptr<const ::Game::UI::Popups::TinyMessage::Config::TinyMessageConfig> _tinyMessageConfig;
    std::shared_ptr<const ::Game::Features::BannerAds::Config::BannerNoAdsConfig> _bannerNoAdsConfig;
    std::shared_ptr<const ::Game::Features::Notifications::Config::NotificationsConfig> _notificationsConfig;
    std::shared_ptr<const ::Game::Features::PerformanceMonitor::Config::PerformanceMonitorConfig>
        _performanceMonitorConfig;
    std::shared_ptr<const ::Game::Core::Config::EconomyConfig> _economyConfig;
    std::shared_ptr<const ::Game::Features::GameplayCamera::Config::GameplayCameraConfig>
        _gameplayCameraConfig;
    std::shared_ptr<const ::Game::Features::LevelOrder::Config::LevelOrderConfig> _levelOrderConfig;
    std::shared_ptr<const ::Game::UI::Tutorials::Config::TutorialsConfig> _tutorialsConfig;
    std::shared_ptr<const ::Game::Features::Surveys::Config::SurveyConfig> _surveyConfig;
};

}  // namespace Game::Managers::RemoteConfigs
