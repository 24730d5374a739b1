#pragma once
// ALevelEndEvent: what the gameplay handler shows in place of the level-complete popup when the
// finish line of a live event's level is reached.

#include "Game/Core/GameBehaviour.h"

namespace Game::UI::Others {

class ALevelEndEvent : public Core::GameBehaviour {
public:
    virtual void Show() = 0;
};

}  // namespace Game::UI::Others
