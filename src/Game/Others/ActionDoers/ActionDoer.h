#pragma once
// ActionDoer: turns an event into the calls bound to it in the level's data (configuredEvent).
// With nothing bound it does nothing.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"

namespace Game::Others::ActionDoers {

class ActionDoer : public Core::GameBehaviour {
public:
    Engine::Event<> configuredEvent;

protected:
    void InvokeConfiguredEvent() { configuredEvent.Invoke(); }
};

/// On a low measured frame rate (with the optimisations check on), the bound calls run: after the
/// prewarm's sample, and on a reload with the average measured at an earlier load.
class OnDetectedLowFPSActionDoer : public Engine::Clonable<OnDetectedLowFPSActionDoer, ActionDoer> {
public:
    int lowFPSThreshold = 15;

    void CheckForInvokeAction();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The bound calls run when the player's release starts a launch.
class OnPlaneDragHandlerAboutToLaunchPlaneActionDoer
    : public Engine::Clonable<OnPlaneDragHandlerAboutToLaunchPlaneActionDoer, ActionDoer> {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Game::Others::ActionDoers
