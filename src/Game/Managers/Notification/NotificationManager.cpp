/*
 * Sets up the notification centre during initialisation if the remote configuration asks for it;
 * the configuration is read only at that moment, not in the constructor.
 */
#include "Game/Managers/Notification/NotificationManager.h"

#include "Game/Features/Notifications/Config/NotificationsConfig.h"
#include "Game/Features/Notifications/DefaultNotificationsService.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"

namespace Game::Managers::Notification {

NotificationManager::NotificationManager(Engine::Resolver& resolver)
    : _remoteConfigs(resolver.Resolve<RemoteConfigs::IRemoteConfigsManager>()) {}

void NotificationManager::Initialize() {
    // Without a manager or a configuration the centre is left untouched.
    if (_remoteConfigs == nullptr) return;
    auto config = _remoteConfigs->NotificationsConfig();
    if (config && config->existingNotificationsEnabled)
        Features::Notifications::DefaultNotificationsService::InitializeCentre();
}

}  // namespace Game::Managers::Notification
