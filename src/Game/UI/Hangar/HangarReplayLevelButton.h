#pragma once
// HangarReplayLevelButton: the hangar's play button ("Replay" or "Continue"); its click raises
// onPressed, which the scroller answers.

#include "Game/UI/Buttons/Others/StaticEventButton.h"
#include "engine/Core/Event.h"

namespace Game::UI::Hangar {

class HangarReplayLevelButton : public Buttons::Others::StaticEventButton {
public:
    static inline Engine::Event<> onPressed;

protected:
    void OnClick() override { onPressed.Invoke(); }
};

}  // namespace Game::UI::Hangar
