#pragma once
// An installer that can be switched off by the remote configuration: the game scope runs Install
// only when IsEnabled answers true. A missing configuration counts as disabled.

#include "engine/Di/IInstaller.h"

namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::Core::DI {

class IConditionalInstaller : public Engine::IInstaller {
public:
    /// remoteConfigs may be nullptr (no configuration at all): answer false then.
    virtual bool IsEnabled(Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs) = 0;
};

}  // namespace Game::Core::DI
