#pragma once
// InputScript: the steps a scripted player plays, one per line of a script text:
//
//   tap                 press the tap-to-fly button
//   pull S              touch the plane and pull it back to the share S (0..1) of the slingshot's range
//   release             let go of the plane (with a power bar up, once its boost is strong)
//   steer X Y T         hold the steering stick at (X, Y) (each -1..1, right and up) for T seconds
//   fly T               pilot the plane for up to T seconds as a player would, watching its height
//                       over the ground ahead, its pitch and its speed (see AutoPilot); ends early
//                       at the crash or the finish line
//   rocket              press the use-rocket button
//   goldenwings         press the use-golden-wings button
//   collect             press collect on the after-crash panel
//   double              press the panel's double-by-video button (skipped when the panel has none)
//   multiply            press the panel's multiply-by-video button (skipped when it has none)
//   continue            press continue on the level-complete popup
//   end                 whichever of collect and continue the flight ends with
//   wait T              do nothing for T seconds
//   powerlaunch         press the power-launch offer on the slingshot screen once it shows, and
//                       wait for its video (skipped when the slingshot screen offers none)
//
// Blank lines and lines starting with '#' are ignored. A line that is not a step, or whose numbers
// do not read, is logged with its line number and skipped; the rest of the script still plays.

#include <string>
#include <string_view>
#include <vector>

namespace Game::Automation {

enum class StepKind {
    Tap,
    Pull,
    Release,
    Steer,
    Rocket,
    GoldenWings,
    Collect,
    Double,
    Multiply,
    Continue,
    End,
    Wait,
    Upgrade,
    PowerLaunch,
    Fly
};

struct InputStep {
    StepKind kind = StepKind::Wait;
    float a = 0.0f;
    float b = 0.0f;
    float seconds = 0.0f;
    int line = 0;

    /// The step as a script line ("pull 1", "steer 0 0.3 2").
    std::string ToString() const;
};

class InputScript {
public:
    /// The steps of text; broken lines are logged and left out.
    static std::vector<InputStep> Parse(std::string_view text);
    /// One flight: the cheapest upgrade, tap, the power launch when offered, full pull, release,
    /// both boosts and the autopilot to the flight's end, then collect or continue.
    static std::string_view DefaultScript();
};

}  // namespace Game::Automation
