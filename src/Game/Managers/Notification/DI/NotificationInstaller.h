#pragma once
// NotificationInstaller: registers the notifications feature when its configuration is on: the
// notification assets (from content/) and the notifications manager as an entry point.

#include <string>

#include "Game/Core/DI/IConditionalInstaller.h"
#include "Game/Features/Notifications/NotificationsManager.h"

namespace Game::Managers::Notification::DI {

class NotificationInstaller : public Core::DI::IConditionalInstaller {
public:
    static constexpr const char* AssetsPath = "Notifications/NotificationAssets";
    Features::Notifications::NotificationsData NotificationsData;

    NotificationInstaller();
    bool IsEnabled(RemoteConfigs::IRemoteConfigsManager* remoteConfigs) override;
    void Install(Engine::ContainerBuilder& builder) override;
};

}  // namespace Game::Managers::Notification::DI
