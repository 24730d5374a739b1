#pragma once
// DeveloperCommands: carries out the debug menu's coin and time-scale commands, and in a developer
// run turns keys into the developer events that the universes map (Left, Right, U), the gameplay
// handler (F) and the chest rewards (A) listen to. A normal run never raises them.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Transitions {
class ITransitionsManager;
}

namespace Game::Utils::Others {

class DeveloperCommands : public Core::GameBehaviour, public Engine::IInjectable {
public:
    static inline Engine::Event<> onPressedLeftArrow;
    static inline Engine::Event<> onPressedRightArrow;
    static inline Engine::Event<> onPressedU;
    static inline Engine::Event<> onPressedF;
    static inline Engine::Event<> onPressedA;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Transitions::ITransitionsManager* transitionsManager = nullptr;
    /// Keys raise the developer events (set for a developer run).
    bool keysEnabled = false;

    /// 2^1024 - 2^971: the largest finite double as an integer (309 digits).
    static Engine::BigInteger LotsOfCoins();

    void Inject(Engine::Resolver& resolver) override;
    void GetLotsOfCoins();
    void AddCurrency(const Engine::BigInteger& amount);
    /// 10 when the time scale is within 0.001 of 1, else 1.
    void ToggleTimeScale();
    /// Back to the level played before the VIP level, behind a 0.5 s transition.
    void OnPressedM();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Routine BackFromVipLevelRoutine();

    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::Utils::Others
