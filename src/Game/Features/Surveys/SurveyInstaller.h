#pragma once
// SurveyInstaller: registers the survey manager when the survey configuration is on.

#include "Game/Core/DI/IConditionalInstaller.h"

namespace Game::Features::Surveys {

class SurveyInstaller : public Core::DI::IConditionalInstaller {
public:
    bool IsEnabled(Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs) override;
    void Install(Engine::ContainerBuilder& builder) override;
};

}  // namespace Game::Features::Surveys
