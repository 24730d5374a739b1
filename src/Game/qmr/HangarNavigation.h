#pragma once
// HangarNavigation: the way into and out of the hangar scene. Opening does nothing while already
// there (or replaying a level from it); leaving sends the player to the level of the level
// counter and always clears the replay flag.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Transitions {
class ITransitionsManager;
}

namespace Game::qmr {

class HangarNavigation : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Managers::Transitions::ITransitionsManager* transitionsManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    std::string hangarScene = "Hangar";

    void Inject(Engine::Resolver& resolver) override;

    /// In the hangar scene, or replaying a level from it.
    bool isHangar() const;
    /// HangarOpenRequestedSignal, then the transition to the hangar (no interstitial).
    void OpenHangar();
    void ExitHangar();
};

}  // namespace Game::qmr
