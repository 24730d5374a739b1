#pragma once
// ClosePlaneTicketsShopButton: the ticket shop's close button; its click raises onPressed.

#include "Game/UI/Buttons/Others/StaticEventButton.h"
#include "engine/Core/Event.h"

namespace Game::UI::Buttons::Others {

class ClosePlaneTicketsShopButton : public StaticEventButton {
public:
    static inline Engine::Event<ClosePlaneTicketsShopButton*> onPressed;

protected:
    void OnClick() override { onPressed.Invoke(this); }
};

}  // namespace Game::UI::Buttons::Others
