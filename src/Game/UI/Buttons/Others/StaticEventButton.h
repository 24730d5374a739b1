#pragma once
// StaticEventButton: the base of the buttons that turn a UI button's click into their class's
// static event. While enabled, the click runs OnClick; a builder may set the button after adding
// the component (the binding is then made at Start).

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"

namespace Engine::UI {
class Button;
}

namespace Game::UI::Buttons::Others {

class StaticEventButton : public Core::GameBehaviour {
public:
    Engine::Ref<Engine::UI::Button> button;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    virtual void OnClick() = 0;

private:
    void Bind();

    Engine::Subscription _click;
    bool _bound = false;
};

}  // namespace Game::UI::Buttons::Others
