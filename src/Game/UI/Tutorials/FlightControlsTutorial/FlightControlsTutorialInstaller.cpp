/*
 * Puts the flight-controls tutorial into the container as an entry point and under its own type,
 * once the remote configuration allows it.
 */
#include "Game/UI/Tutorials/FlightControlsTutorial/FlightControlsTutorialInstaller.h"

#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/UI/Tutorials/FlightControlsTutorial/FlightControlsTutorial.h"
#include "engine/Di/ContainerBuilder.h"

namespace Game::UI::Tutorials::FlightControlsTutorial {

bool FlightControlsTutorialInstaller::IsEnabled(
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs) {
    if (remoteConfigs == nullptr) return false;
    auto config = remoteConfigs->TutorialsConfig();
    // Checked left to right, so Enabled is read only when the flight-controls record exists; a
    // missing record counts as off.
    return config != nullptr && config->FlightControlsTutorialConfig &&
           config->FlightControlsTutorialConfig->Enabled;
}

void FlightControlsTutorialInstaller::Install(Engine::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<FlightControlsTutorial>().AsSelf();
}

}  // namespace Game::UI::Tutorials::FlightControlsTutorial
