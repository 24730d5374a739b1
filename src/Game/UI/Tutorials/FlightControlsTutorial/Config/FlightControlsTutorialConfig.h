#pragma once
// The flight-controls tutorial's part of the tutorials configuration: the joystick hint during the
// first flights.

#include <cstdint>

namespace Game::UI::Tutorials::FlightControlsTutorial::Config {

struct FlightControlsTutorialConfig {
    bool Enabled = false;
    int32_t ShowCountPerFlight = 0;
    int32_t JoystickUseCountToStopShowing = 0;
    float DelayToShowAfterLaunchInSeconds = 0.0f;
    float DelayToShowDuringFlightInSeconds = 0.0f;

    static void Fields(auto& self, auto& v) {
        v("Enabled", self.Enabled);
        v("ShowCountPerFlight", self.ShowCountPerFlight);
        v("JoystickUseCountToStopShowing", self.JoystickUseCountToStopShowing);
        v("DelayToShowAfterLaunchInSeconds", self.DelayToShowAfterLaunchInSeconds);
        v("DelayToShowDuringFlightInSeconds", self.DelayToShowDuringFlightInSeconds);
    }
};

}  // namespace Game::UI::Tutorials::FlightControlsTutorial::Config
