/*
 * Answers the remote configuration getters from public shared pointers that a test fills or edits
 * directly. Economy, level order, content toggle and notifications start as default records;
 * tutorials, tiny messages and banner start null. The plane flight, performance monitor, gameplay
 * camera and survey getters return null with no field to change that, so code that asks for one of
 * those has to cope with null.
 */
#pragma once
// Versioned configurations set directly by a test (each defaults to a fresh record).

#include <memory>

#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"

class FakeRemoteConfigs : public Game::Managers::RemoteConfigs::IRemoteConfigsManager {
public:
    // T is the plain record in the fields, so tests can edit it, and const in the getters, so
    // callers cannot.
    template <class T>
    using Ptr = std::shared_ptr<T>;
    using Economy = Game::Core::Config::EconomyConfig;
    using LevelOrder = Game::Features::LevelOrder::Config::LevelOrderConfig;
    using Toggle = Game::Features::LevelContentToggle::Config::LevelContentToggleConfig;
    using Notifications = Game::Features::Notifications::Config::NotificationsConfig;
    using Tutorials = Game::UI::Tutorials::Config::TutorialsConfig;

    // The getter shares this record instead of copying it: editing it reaches a caller that
    // already holds it, while assigning a new pointer does not.
    Ptr<Economy> economy = std::make_shared<Economy>();
    Ptr<LevelOrder> levelOrder = std::make_shared<LevelOrder>();
    Ptr<Toggle> toggle = std::make_shared<Toggle>();
    Ptr<Notifications> notifications = std::make_shared<Notifications>();
    /// None unless a test sets one.
    Ptr<Tutorials> tutorials;
    /// None (no toasts) unless a test sets one.
    Ptr<Game::UI::Popups::TinyMessage::Config::TinyMessageConfig> tinyMessages;
    /// None unless a test sets one (the banner then stays off).
    Ptr<Game::Features::BannerAds::Config::BannerNoAdsConfig> banner;

    // Nothing to fetch: the records are in place from construction.
    void Initialize() override {}
    Ptr<const Game::Features::PlaneFlight::Config::PlaneFlightControllerConfig> PlaneFlightControllerConfig()
        const override {
        return nullptr;
    }
    Ptr<const Toggle> LevelContentToggleConfig() const override { return toggle; }
    Ptr<const Game::UI::Popups::TinyMessage::Config::TinyMessageConfig> TinyMessageConfig() const override {
        return tinyMessages;
    }
    Ptr<const Game::Features::BannerAds::Config::BannerNoAdsConfig> BannerNoAdsConfig() const override {
        return banner;
    }
    Ptr<const Notifications> NotificationsConfig() const override { return notifications; }
    Ptr<const Game::Features::PerformanceMonitor::Config::PerformanceMonitorConfig> PerformanceMonitorConfig()
        const override {
        return nullptr;
    }
    Ptr<const Economy> EconomyConfig() const override { return economy; }
    Ptr<const Game::Features::GameplayCamera::Config::GameplayCameraConfig> GameplayCameraConfig()
        const override {
        return nullptr;
    }
    Ptr<const LevelOrder> LevelOrderConfig() const override { return levelOrder; }
    Ptr<const Tutorials> TutorialsConfig() const override { return tutorials; }
    Ptr<const Game::Features::Surveys::Config::SurveyConfig> SurveyConfig() const override { return nullptr; }
};
