/*
 * Puts the drag-to-launch tutorial into the container as an entry point and under its own type,
 * once the remote configuration allows it.
 */
#include "Game/UI/Tutorials/DragToLaunchTutorial/DragToLaunchTutorialInstaller.h"

#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/UI/Tutorials/DragToLaunchTutorial/DragToLaunchTutorial.h"
#include "engine/Di/ContainerBuilder.h"

namespace Game::UI::Tutorials::DragToLaunchTutorial {

bool DragToLaunchTutorialInstaller::IsEnabled(Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs) {
    if (remoteConfigs == nullptr) return false;
    auto config = remoteConfigs->TutorialsConfig();
    // Checked left to right, so Enabled is read only when the launch record exists; a missing
    // record counts as off.
    return config != nullptr && config->LaunchTutorialConfig && config->LaunchTutorialConfig->Enabled;
}

void DragToLaunchTutorialInstaller::Install(Engine::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<DragToLaunchTutorial>().AsSelf();
}

}  // namespace Game::UI::Tutorials::DragToLaunchTutorial
