#pragma once
// LevelSelectCanvas: the screen of the "LevelSelect" scene over the globe. When it starts it
// uncovers the scene, shows the globe turned to the level before the current one and turns it on
// to the current level's pin; its back button returns to the level of the level counter.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Text;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Transitions {
class ITransitionsManager;
}
namespace Game::Objects::Others {
class Globe;
}

namespace Game::UI::Canvases {

class LevelSelectCanvas : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Engine::Ref<Objects::Others::Globe> globe;
    /// "Level N" and the level's name.
    Engine::Ref<Engine::UI::Text> levelText;

    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Transitions::ITransitionsManager* transitionsManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    /// The back button: the transition out, then the level of the level counter.
    void OnPressedBack();

protected:
    void Start() override;

private:
    Engine::Routine BackRoutine();
    bool _leaving = false;
};

}  // namespace Game::UI::Canvases
