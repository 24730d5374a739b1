#pragma once
// UniversesABHandler: shows the scene objects of the universes map's layout (UniversesUI
// screenUI): the first for layout 0, the second for layout 1.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Game::UI::Handlers {

class UniversesABHandler : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> layout0;
    Engine::Ref<Engine::GameObject> layout1;

protected:
    void OnEnable() override;
};

}  // namespace Game::UI::Handlers
