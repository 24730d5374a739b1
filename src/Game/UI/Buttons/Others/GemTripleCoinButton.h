#pragma once
// GemTripleCoinButton: the triple-coins offer's button of one variant of the gem A/B record; its
// object shows exactly while that variant is the one in play.

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"

namespace Game::UI::Buttons::Others {

class GemTripleCoinButton : public Engine::Clonable<GemTripleCoinButton, Engine::Behaviour> {
public:
    bool onGemEnable = false;

protected:
    void Update() override {
        gameObject()->SetActive(Core::Config::ABConfigsHandler::gemConfig.useGems == onGemEnable);
    }
};

}  // namespace Game::UI::Buttons::Others
