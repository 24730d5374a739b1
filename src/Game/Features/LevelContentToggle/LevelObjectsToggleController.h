#pragma once
// LevelObjectsToggleController: shows the side objects of a savannah level when the level content
// configuration asks for them; in any other level, or without the scene flow, they are hidden.
// Runs once, when the component starts.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::Features::LevelContentToggle {

class LevelObjectsToggleController : public Core::GameBehaviour, public Engine::IInjectable {
public:
    std::vector<Engine::Ref<Engine::GameObject>> sabanaSideObjects;
    /// May be absent.
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs = nullptr;

    void Inject(Engine::Resolver& resolver) override;

protected:
    void Start() override;
};

}  // namespace Game::Features::LevelContentToggle
