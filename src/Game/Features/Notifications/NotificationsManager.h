#pragma once
// NotificationsManager: schedules the configured reminders when the game goes to the background
// (fire times after leaving, spaced by the minimum gap, kept out of the night) and cancels them
// when it comes back. Permission is asked once, after enough games; reminders are sent only when
// it was granted, and an asset whose id the configuration does not list is never scheduled.

#include <memory>
#include <optional>
#include <vector>

#include "Game/Features/Notifications/INotificationsService.h"
#include "Game/Features/Notifications/NotificationData.h"
#include "Halvorn/SignalHub/ASignal.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Di/Resolver.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Features::Notifications::Config {
class NotificationsConfig;
}

namespace Game::Features::Notifications {

class INotificationsManager {
public:
    virtual ~INotificationsManager() = default;
    virtual bool IsPermissionGranted() const = 0;
    virtual bool IsPermissionRequested() const = 0;
    virtual void ScheduleAllNotifications() = 0;
    virtual void RequestPermission() = 0;
};

struct NotificationsData {
    std::vector<std::shared_ptr<NotificationData>> notifications;
};

class NotificationsManager : public INotificationsManager,
                             public Engine::IInitializable,
                             public Engine::IDisposable {
public:
    explicit NotificationsManager(Engine::Resolver& resolver);
    NotificationsManager(Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs,
                         Managers::PersistentDataManager* persistentData, NotificationsData data,
                         std::unique_ptr<INotificationsService> service);
    ~NotificationsManager() override;

    void Initialize() override;
    void Dispose() override;

    bool IsPermissionGranted() const override;
    bool IsPermissionRequested() const override;
    void ScheduleAllNotifications() override;
    void RequestPermission() override;

    /// The records to hand over for leaving at nowLocal, in order, with their adjusted times.
    static std::vector<NotificationSchedulingInfo> PlanNotifications(
        const Config::NotificationsConfig& config,
        const std::vector<std::shared_ptr<NotificationData>>& assets, Engine::DateTime nowLocal);

    void OnGameplaySetup();
    void OnPauseChanged(bool paused);

private:
    const Config::NotificationsConfig* Config() const;

    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    NotificationsData notificationsData;
    std::unique_ptr<INotificationsService> notificationsService;
    std::optional<Halvorn::SignalHub::ListenerId> _setupListener;
    std::optional<Halvorn::SignalHub::ListenerId> _pauseListener;
    bool _requesting = false;
};

}  // namespace Game::Features::Notifications
