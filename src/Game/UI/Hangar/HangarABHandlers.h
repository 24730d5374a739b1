#pragma once
// The hangar's layout variants.
//   HangarUIABHandler   on a level's home screen: the regular elements (the way into the hangar)
//                       show when the hangar is on and no replay runs; the hangar elements (the
//                       way back) show during a replay from the hangar
//   InHangarABHandler   in the hangar: the simple view, or the skin-shop view when that is on

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::UI::Hangar {

class HangarUIABHandler : public Engine::Behaviour, public Engine::IInjectable {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> regularHomeElements;
    std::vector<Engine::Ref<Engine::GameObject>> hangarHomeElements;

    void Inject(Engine::Resolver& resolver) override;
    void Apply();

protected:
    void Start() override { Apply(); }
};

class InHangarABHandler : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> simpleView;
    std::vector<Engine::Ref<Engine::GameObject>> skinView;

protected:
    void Start() override;
};

}  // namespace Game::UI::Hangar
