#pragma once
// ScriptedPlayer: plays an input script through the engine's input, as a player's finger would:
// mouse (touch 0) presses on the level's buttons, a drag of the plane on the slingshot, a hold of
// the steering stick. It lives across scene loads, so a script runs on over the reload after a
// collect and into the next level. Each step is logged when it starts; a step whose moment does
// not come (its button never shows) gives up after its time-out, is logged and the script goes on.
//
// In a headless run the frame step is fixed and the random streams are seeded, so the same save,
// seed and script play the same flight every time.

#include <string>
#include <vector>

#include "Game/Automation/AutoPilot.h"
#include "Game/Automation/InputScript.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Vector2.h"

namespace Engine::UI {
class Button;
}
namespace Game::Handlers {
class GameplayHandler;
}

namespace Game::Automation {

class ScriptedPlayer : public Engine::Behaviour {
public:
    /// Seconds a step waits for its moment (its button, the launch) before it is skipped.
    static constexpr float StepTimeOutSeconds = 30.0f;
    /// ... for the end of a flight (collect, continue, end).
    static constexpr float FlightTimeOutSeconds = 120.0f;
    /// A release with a power bar up waits, up to the time given, for this boost (of 1 to 2).
    static constexpr float PowerBarReleaseBoost = 1.85f;
    static constexpr float PowerBarWaitSeconds = 3.0f;

    struct Settings {
        /// The script's text (read when the player starts, so broken lines reach the game's log).
        std::string scriptText;
        /// Play the script again after its last step (attempt after attempt).
        bool repeat = false;
        /// Stop the game once the script has played (a run then lasts as long as its script).
        bool quitWhenFinished = false;
    };

    /// The script the next level scene starts (none: no scripted player).
    static void Configure(Settings settings);
    static bool configured();
    /// Creates the player, kept across loads, when one is configured and none runs yet.
    static void EnsureRunning();
    /// Drops the configuration and the running player (tests).
    static void Reset();

    int attempt() const { return _attempt; }
    int stepsPlayed() const { return _stepsPlayed; }
    bool finished() const { return _finished; }
    static ScriptedPlayer* instance();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Play();
    Engine::Routine RunStep(const InputStep& step);
    Engine::Routine Click(Engine::UI::Button* button);
    Engine::Routine Tap();
    /// Presses the card of the cheapest upgrade the wallet covers; none: skipped.
    Engine::Routine Upgrade();
    Engine::Routine Pull(float share);
    Engine::Routine Release();
    /// Holds the steering stick at input, or where the autopilot says when piloted, until the
    /// flight ends or seconds pass.
    Engine::Routine HoldStick(Engine::Vector2 input, float seconds, bool piloted);
    /// The handler once its plane is launched, else null.
    Handlers::GameplayHandler* LaunchedHandler();
    /// The same handler's plane has neither crashed nor finished.
    bool StillFlying(Handlers::GameplayHandler* handler);
    /// Touches the steering stick's place; returns it (pixels).
    Engine::Vector2 PressStick();
    void ReleaseStick();
    static float StickRadius();
    Engine::Routine PressNamedButton(const char* name);
    Engine::Routine FinishFlight(bool collect, bool proceed);
    /// Presses the after-crash panel's double or multiply video and waits for the reload.
    Engine::Routine VideoChoice(bool multiply);
    /// Presses the power-launch offer once the slingshot screen is up, and waits for its bar.
    Engine::Routine PowerLaunch();
    Engine::Routine WaitSeconds(float seconds);
    /// The gameplay handler of the active scene (kept until it is destroyed), or null.
    Handlers::GameplayHandler* Handler();

    bool _finished = false;
    bool _pressed = false;
    int _attempt = 0;
    int _stepsPlayed = 0;
    Settings _settings;
    Engine::Ref<Handlers::GameplayHandler> _handler;
    AutoPilot _pilot;
    std::vector<InputStep> _steps;
};

}  // namespace Game::Automation
