#pragma once
// TimerListener: a countdown of timerSeconds kept in the save game under an id (UTC). Once it has
// run its length it asks the save game to finish it, which raises onFinishedTimer once per start,
// also when the game was closed meanwhile (checked on the first frame after start-up). A length of
// 0 or less is a content mistake: logged once, the countdown counts as done and no lapses pass.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::Others::Others {

class TimerListener : public Engine::Clonable<TimerListener, Core::GameBehaviour>,
                      public Engine::IInjectable {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    std::string timerPersistentDataId;
    int timerSeconds = 0;

    void Inject(Engine::Resolver& resolver) override;

    /// Starts (or restarts) the countdown from now.
    void StartTimer();
    bool TimerFinished() const;
    /// UTC now minus the start, never negative; 0 when never started.
    double GetSecondsSinceStartedTimer() const;
    /// Whole lengths passed since the start.
    int GetTimeLapsesPassedSinceTimerStartedAmount() const;
    bool IsRunning() const;

protected:
    void Update() override;

private:
    bool LengthUsable() const;

    mutable bool _loggedBadLength = false;
};

}  // namespace Game::Others::Others
