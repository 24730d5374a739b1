#pragma once
// CoinsAmountText: the plain coin counter of the level's interface: the wallet's balance in short
// form, refreshed whenever the save game's coins change.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Text;
}
namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::UI::Others {

class CoinsAmountText : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Text> text;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void Refresh();

protected:
    void Start() override;

private:
    bool _subscribed = false;
};

}  // namespace Game::UI::Others
