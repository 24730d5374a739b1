#pragma once
// FakeCountdownTimer: a decorative countdown ("04h 59m 59s") that restarts whenever it runs out,
// its end kept in the preferences as one invariant UTC text. It has no effect on the game. An end
// further away than one countdown (the clock went back) or an unreadable one starts it afresh.

#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/DateTime.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Game::qmr {

class FakeCountdownTimer : public Engine::Behaviour {
public:
    static constexpr const char* TimerKey = "FakeTimerEndTime";

    Engine::Ref<Engine::UI::Text> timerText;
    /// Seconds of one countdown (5 hours).
    double initialDuration = 5.0 * 3600.0;

    /// "{0:D2}h {1:D2}m {2:D2}s" with whole hours, minutes and seconds (truncated).
    static std::string Format(double remainingSeconds);
    const Engine::DateTime& endTime() const { return _endTime; }

protected:
    void Start() override;
    void Update() override;

private:
    void ResetTimer();

    Engine::DateTime _endTime;
};

}  // namespace Game::qmr
