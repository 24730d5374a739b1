#pragma once
// DebugMenuLevelSelectWindow: one select button per level of the flat list of every universe's
// levels (repeats included), in order, made from the button template when the window starts.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class VerticalLayoutGroup;
}
namespace Game::Managers::Universes {
class IUniversesManager;
}
namespace Game::UI::Buttons::Others {
class DebugMenuSelectLevelButton;
}

namespace Game::UI::Others {

class DebugMenuLevelSelectWindow : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Engine::Ref<Buttons::Others::DebugMenuSelectLevelButton> debugMenuSelectLevelButtonTemplate;
    Engine::Ref<Engine::UI::VerticalLayoutGroup> contentVerticalLayoutGroup;
    Engine::Ref<Engine::Transform> selectLevelButtonsParent;
    Managers::Universes::IUniversesManager* universesManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    const std::vector<Engine::Ref<Buttons::Others::DebugMenuSelectLevelButton>>& buttons() const {
        return _buttons;
    }

protected:
    void Start() override;

private:
    std::vector<Engine::Ref<Buttons::Others::DebugMenuSelectLevelButton>> _buttons;
};

}  // namespace Game::UI::Others
