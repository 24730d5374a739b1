#pragma once
// AnimationEventListener: relays the plane-tickets counter's launch-animation end to a static
// event, which the counter listens to.

#include "Game/Core/GameBehaviour.h"

namespace Game::Utils::Others {

class AnimationEventListener : public Game::Core::GameBehaviour {
public:
    static inline Engine::Event<AnimationEventListener*>
        onPlaneTicketsCounterLaunchPlaneTicketAnimationFinished;

    /// Called by the animation event at the end of the launch animation.
    void OnPlaneTicketsCounterLaunchPlaneTicketAnimationFinished() {
        onPlaneTicketsCounterLaunchPlaneTicketAnimationFinished.Invoke(this);
    }
};

}  // namespace Game::Utils::Others
