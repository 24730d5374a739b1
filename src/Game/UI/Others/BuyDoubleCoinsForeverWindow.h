#pragma once
// BuyDoubleCoinsForeverWindow: one variant of the double-coins-forever offer (with or without no
// ads bundled); its layout is rebuilt once when it starts, as its product buttons size themselves.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class VerticalLayoutGroup;
}

namespace Game::UI::Others {

class BuyDoubleCoinsForeverWindow
    : public Engine::Clonable<BuyDoubleCoinsForeverWindow, Core::GameBehaviour> {
public:
    Engine::Ref<Engine::UI::VerticalLayoutGroup> windowVerticalLayoutGroup;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
};

}  // namespace Game::UI::Others
