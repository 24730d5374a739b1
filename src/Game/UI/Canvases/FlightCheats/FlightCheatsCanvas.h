#pragma once
// FlightCheatsCanvas: the flight-tuning panel of a developer run (F2 shows and hides it). It shows
// the plane's live telemetry as text, the slingshot's launch force while the player pulls, and an
// automatic launch with a chosen pull strength (kept in the preferences), and feeds the world
// arrows of FlightTelemetryVectors. It reads the plane through the level's drag handler.

#include <string>

#include "Game/UI/Canvases/FlightCheats/FlightTelemetryVectors.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace Engine::UI
namespace Game::Features::PlaneFlight {
class PlaneFlightController;
class PlaneVehicle;
}  // namespace Game::Features::PlaneFlight
namespace Game::UI::Handlers::Others {
class PlaneDragHandler;
}

namespace Game::UI::Canvases::FlightCheats {

enum class CheatsMode { Unavailable = 0, PreLaunch = 1, InFlight = 2 };

class FlightCheatsCanvas : public Engine::Behaviour {
public:
    static constexpr float DefaultPull = 1.0f;
    static constexpr const char* PullPrefKey = "cheats_flight_ui_pullAmount";
    static constexpr float ForceMagnitudeUpdateThreshold = 0.02f;

    Engine::Ref<Handlers::Others::PlaneDragHandler> planeDragHandler;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> launchSection;
    Engine::Ref<Engine::GameObject> telemetrySection;
    Engine::Ref<Engine::UI::Button> autoLaunchButton;
    Engine::Ref<Engine::UI::Slider> pullSlider;
    Engine::Ref<Engine::UI::Text> pullValueText;
    Engine::Ref<Engine::UI::Text> pullForceText;
    Engine::Ref<Engine::UI::Text> altitudeText;
    Engine::Ref<Engine::UI::Text> velocityText;
    Engine::Ref<Engine::UI::Text> angleOfAttackText;
    Engine::Ref<Engine::UI::Text> liftCoefficientText;
    Engine::Ref<Engine::UI::Text> dragCoefficientText;
    Engine::Ref<Engine::UI::Text> liftForceText;
    Engine::Ref<Engine::UI::Text> dragForceText;
    Engine::Ref<Engine::UI::Text> isStallingText;
    float telemetryRefreshSeconds = 0.1f;
    Engine::Ref<FlightTelemetryVectors> telemetryVectors;
    bool launchSectionVisibleByPhase = true;
    /// F2 shows and hides the panel (a developer run).
    bool toggleKeyEnabled = false;

    void Initialize(Handlers::Others::PlaneDragHandler* handler);
    void SetVisible(bool visible);
    void SetLaunchSectionVisible(bool visible);
    bool isVisible() const { return _visible; }

    /// The mode of a plane's physics mode (Unavailable without a plane or controller).
    static CheatsMode ModeOf(const Features::PlaneFlight::PlaneVehicle* plane,
                             const Features::PlaneFlight::PlaneFlightController* controller);
    CheatsMode CurrentMode() const;
    /// The texts of a snapshot, or the "-" texts without one; in the field order of the panel.
    static std::vector<std::string> TelemetryTexts(const FlightTelemetryVectors::TelemetrySnapshot* snapshot);
    void AutoLaunch();
    /// Refreshes the telemetry text now unless it is not yet due (unscaled time).
    void RefreshTelemetryText(bool force);
    void RefreshForceText();
    void RefreshModeDisplay();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RefreshTracked();
    void BindControls();
    void UnbindControls();
    void RefreshVectors();
    bool TrySnapshot(FlightTelemetryVectors::TelemetrySnapshot& snapshot) const;

    Engine::Ref<Features::PlaneFlight::PlaneVehicle> _trackedPlane;
    Engine::Ref<Features::PlaneFlight::PlaneFlightController> _trackedController;
    bool _controlsBound = false;
    bool _visible = true;
    float _nextTelemetryUpdateTime = 0.0f;
    float _previousForceMagnitude = 0.0f;
    bool _previousForceKnown = false;
};

}  // namespace Game::UI::Canvases::FlightCheats
