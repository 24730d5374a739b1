#pragma once
// HangarReplayLevelButton: the hangar's play button ("Replay" or "Continue"); its click raises
// onPressed, which the scroller answers.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"

namespace Engine::UI {
class Button;
}

namespace Game::UI::Hangar {

class HangarReplayLevelButton : public Core::GameBehaviour {
public:
    static inline Engine::Event<> onPressed;

    Engine::Ref<Engine::UI::Button> button;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Bind();
    Engine::Subscription _click;
    bool _bound = false;
};

}  // namespace Game::UI::Hangar
