#pragma once
// CityLevelObjectsToggleController: in a city level, shows the alternative objects instead of the
// usual ones when the level order configuration asks for the alternative city level. Runs once,
// when the component starts.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::Features::LevelOrder {

class CityLevelObjectsToggleController : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> usualObjects;
    std::vector<Engine::Ref<Engine::GameObject>> alternativeObjects;

    void Inject(Engine::Resolver& resolver) override;

protected:
    void Start() override;
};

}  // namespace Game::Features::LevelOrder
