/*
 * Loads the notification assets on construction, whether or not the feature is on, then answers
 * IsEnabled from the remote configuration and lets Install register the data and its manager.
 */
#include "Game/Managers/Notification/DI/NotificationInstaller.h"

#include "Game/Features/Notifications/Config/NotificationsConfig.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "engine/Di/ContainerBuilder.h"

namespace Game::Managers::Notification::DI {

NotificationInstaller::NotificationInstaller() {
    NotificationsData.notifications = Features::Notifications::NotificationData::LoadAssets(AssetsPath);
}

bool NotificationInstaller::IsEnabled(RemoteConfigs::IRemoteConfigsManager* remoteConfigs) {
    // A missing manager or configuration counts as switched off.
    if (remoteConfigs == nullptr) return false;
    auto config = remoteConfigs->NotificationsConfig();
    return config != nullptr && config->Enabled;
}

void NotificationInstaller::Install(Engine::ContainerBuilder& builder) {
    // The container gets its own copy, so the installer's member stays intact and need not outlive
    // the registration.
    builder.RegisterInstance(std::make_unique<Features::Notifications::NotificationsData>(NotificationsData))
        .AsSelf();
    builder.RegisterEntryPoint<Features::Notifications::NotificationsManager>().AsSelf();
}

}  // namespace Game::Managers::Notification::DI
