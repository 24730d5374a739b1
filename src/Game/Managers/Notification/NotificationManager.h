#pragma once
// NotificationManager: the older initialiser of the notification centre, for the plane-ticket
// refill notification: when existingNotificationsEnabled is on, the centre is set up with the
// default channel. It does nothing else.

#include "engine/Di/Lifecycle.h"
#include "engine/Di/Resolver.h"

namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::Managers::Notification {

class NotificationManager : public Engine::IInitializable {
public:
    explicit NotificationManager(Engine::Resolver& resolver);
    explicit NotificationManager(RemoteConfigs::IRemoteConfigsManager* remoteConfigs)
        : _remoteConfigs(remoteConfigs) {}
    void Initialize() override;

private:
    RemoteConfigs::IRemoteConfigsManager* _remoteConfigs = nullptr;
};

}  // namespace Game::Managers::Notification
