/*
 * Decides from the remote configuration whether surveys are on, and registers SurveyManager as a
 * container entry point.
 */
#include "Game/Features/Surveys/SurveyInstaller.h"

#include "Game/Features/Surveys/Config/SurveyConfig.h"
#include "Game/Features/Surveys/SurveyManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "engine/Di/ContainerBuilder.h"

namespace Game::Features::Surveys {

bool SurveyInstaller::IsEnabled(Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs) {
    if (remoteConfigs == nullptr) return false;
    // A missing record counts as off, just like Enabled being false.
    auto config = remoteConfigs->SurveyConfig();
    return config != nullptr && config->Enabled;
}

void SurveyInstaller::Install(Engine::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<SurveyManager>().AsSelf();
}

}  // namespace Game::Features::Surveys
