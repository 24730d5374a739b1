#pragma once
// UpgradeCardButton: the pressable part of an upgrade card. Every click of any card button is
// raised on the one static onPressed; each card acts only for its own button.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace Game::UI::Buttons::Others {

class UpgradeCardButton : public Core::GameBehaviour {
public:
    static inline Engine::Event<UpgradeCardButton*> onPressed;

    Engine::Ref<Engine::UI::Button> button;

    /// Enables or disables the button component.
    void ToggleEnabled(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    /// The click listener, once a button is set (builders set it after adding the component).
    void Listen();
    void OnClick() { onPressed.Invoke(this); }

    bool _listening = false;
};

}  // namespace Game::UI::Buttons::Others
