#pragma once
// The save game's initialise hook: loads, repairs and saves the record at its place in the
// container's order (after the universes and the scene flow, whose level lists it sizes itself by).

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Di/Resolver.h"

namespace Game::Core::DI {

class PersistentDataManagerInitializer final : public Engine::IInitializable {
public:
    explicit PersistentDataManagerInitializer(Engine::Resolver& resolver)
        : _manager(resolver.Resolve<Managers::PersistentDataManager>()) {}

    void Initialize() override {
        if (_manager != nullptr) _manager->Initialize();
    }

private:
    Managers::PersistentDataManager* _manager;
};

}  // namespace Game::Core::DI
