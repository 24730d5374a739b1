#pragma once
// Registers the drag-to-launch tutorial for the run when its part of the tutorials configuration
// is present and Enabled.

#include "Game/Core/DI/IConditionalInstaller.h"

namespace Game::UI::Tutorials::DragToLaunchTutorial {

class DragToLaunchTutorialInstaller : public Core::DI::IConditionalInstaller {
public:
    bool IsEnabled(Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs) override;
    void Install(Engine::ContainerBuilder& builder) override;
};

}  // namespace Game::UI::Tutorials::DragToLaunchTutorial
