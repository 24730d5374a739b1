#pragma once
// CurrentPlaneDisplayer: a card of the current level's plane (name, top speed, picture), filled
// each time it is enabled; a label or picture that is not set is skipped.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::UI::Hangar {

class CurrentPlaneDisplayer : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Engine::Ref<Engine::UI::Text> planeNameText;
    Engine::Ref<Engine::UI::Image> planeImage;
    Engine::Ref<Engine::UI::Text> maxSpeedText;

    void Inject(Engine::Resolver& resolver) override;
    void Refresh();

protected:
    void OnEnable() override;
};

}  // namespace Game::UI::Hangar
