/*
 * Shows flight telemetry as text and vectors, and launches the plane from a pull set on a slider.
 * Each Update first follows the drag handler to its plane and that plane's controller; the mode,
 * the snapshot and the vectors all read this tracked pair. The mode decides whether the launch
 * controls are usable and how the vectors are drawn. Telemetry text is refreshed at an interval,
 * while the vectors and the pull force are looked at on every Update. Control listeners are bound
 * on enable and removed on disable.
 */
#include "Game/UI/Canvases/FlightCheats/FlightCheatsCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

namespace Game::UI::Canvases::FlightCheats {

using Features::PlaneFlight::PlaneFlightController;
using Features::PlaneFlight::PlaneVehicle;
using Snapshot = FlightTelemetryVectors::TelemetrySnapshot;

namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
    // Longer text is cut to 159 characters plus the terminator, so the buffer is not overrun.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, const std::string& value) {
    if (Engine::UI::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void FlightCheatsCanvas::Initialize(Handlers::Others::PlaneDragHandler* handler) {
    planeDragHandler = handler;
    // Run by hand so that a handler supplied after the component was enabled takes effect at once.
    // Repeating it is harmless to the listeners, because BindControls returns when they are
    // already bound.
    OnEnable();
}

// A plane without a controller counts as Unavailable whatever its physics mode. Dragging is still
// PreLaunch, and Launched already counts as InFlight.
CheatsMode FlightCheatsCanvas::ModeOf(const PlaneVehicle* plane, const PlaneFlightController* controller) {
    if (plane == nullptr || controller == nullptr) return CheatsMode::Unavailable;
    switch (plane->physicsMode) {
        case PlaneVehicle::PhysicsMode::Attached:
        case PlaneVehicle::PhysicsMode::Dragging:
            return CheatsMode::PreLaunch;
        case PlaneVehicle::PhysicsMode::Launched:
        case PlaneVehicle::PhysicsMode::Flying:
            return CheatsMode::InFlight;
        default:
            return CheatsMode::Unavailable;
    }
}

CheatsMode FlightCheatsCanvas::CurrentMode() const {
    return ModeOf(_trackedPlane.get(), _trackedController.get());
}

// Both branches give eight lines in the same order. RefreshTelemetryText pairs them with its
// fields by position, so a line added or moved here needs the same change there.
std::vector<std::string> FlightCheatsCanvas::TelemetryTexts(const Snapshot* s) {
    if (s == nullptr)
        return {"Altitude: -", "Velocity: -", "AoA: -",    "Lift C: -",
                "Drag C: -",   "Lift F: -",   "Drag F: -", "Stalling: -"};
    return {
        Format("Altitude: %.2f", s->Altitude),
        Format("Velocity: %.2f, %.2f, %.2f (%.2f)", s->Velocity.x, s->Velocity.y, s->Velocity.z, s->Speed),
        Format("AoA: %.2f deg", s->AngleOfAttackDegrees),
        Format("Lift C: %.3f", s->LiftCoefficient),
        Format("Drag C: %.3f", s->DragCoefficient),
        Format("Lift F: %.2f, %.2f, %.2f", s->LiftForce.x, s->LiftForce.y, s->LiftForce.z),
        Format("Drag F: %.2f, %.2f, %.2f", s->DragForce.x, s->DragForce.y, s->DragForce.z),
        std::string("Stalling: ") + (s->IsStalling ? "True" : "False")};
}

void FlightCheatsCanvas::SetVisible(bool visible) {
    _visible = visible;
    // Showing activates the object if needed, but hiding never deactivates it. Hidden means alpha
    // 0 with input off, so Update keeps running and can still hear the toggle key.
    if (visible && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(visible ? 1.0f : 0.0f);
        group->SetInteractable(visible);
        group->SetBlocksRaycasts(visible);
    }
    if (FlightTelemetryVectors* vectors = telemetryVectors.get()) vectors->SetVisible(visible);
}

void FlightCheatsCanvas::SetLaunchSectionVisible(bool visible) {
    // The phase only permits the section; RefreshModeDisplay also requires PreLaunch before it
    // appears.
    launchSectionVisibleByPhase = visible;
    RefreshModeDisplay();
}

void FlightCheatsCanvas::OnEnable() {
    RefreshTracked();
    BindControls();
    RefreshModeDisplay();
    // Forced, so the fields are filled now and do not wait for the next refresh time.
    RefreshTelemetryText(true);
    RefreshVectors();
}

void FlightCheatsCanvas::OnDisable() {
    // Update no longer runs to refresh or remove the vectors, so they are cleared here.
    if (FlightTelemetryVectors* vectors = telemetryVectors.get()) vectors->Clear();
    UnbindControls();
}

void FlightCheatsCanvas::Update() {
    if (toggleKeyEnabled && Engine::Input::GetKeyDown(Engine::KeyCode::F2)) SetVisible(!_visible);
    // Must come before the refreshes below, which read the tracked plane and controller.
    RefreshTracked();
    RefreshModeDisplay();
    RefreshTelemetryText(false);
    RefreshVectors();
    RefreshForceText();
}

// Looked up afresh each time, so a replaced plane is picked up on the next Update. A break
// anywhere in the chain clears what depends on it, which makes the mode Unavailable.
void FlightCheatsCanvas::RefreshTracked() {
    Handlers::Others::PlaneDragHandler* handler = planeDragHandler.get();
    PlaneVehicle* plane = handler != nullptr ? handler->plane.get() : nullptr;
    _trackedPlane = plane;
    _trackedController = plane != nullptr ? plane->planeController.get() : nullptr;
}

void FlightCheatsCanvas::BindControls() {
    if (_controlsBound) return;
    _controlsBound = true;
    if (Engine::UI::Button* button = autoLaunchButton.get())
        button->onClick.Subscribe(this, [this] { AutoLaunch(); });
    if (Engine::UI::Slider* slider = pullSlider.get()) {
        const float stored = Engine::PlayerPrefs::GetFloat(PullPrefKey, DefaultPull);
        // Set without notifying, so that loading the stored pull does not go through the listener
        // and save it again. The label then reads the slider's own value, which holds even if the
        // slider adjusted the stored one.
        slider->SetValueWithoutNotify(stored);
        SetText(pullValueText, Format("%.2f", slider->value()));
        slider->onValueChanged.Subscribe(this, [this](float value) {
            Engine::PlayerPrefs::SetFloat(PullPrefKey, value);
            SetText(pullValueText, Format("%.2f", value));
        });
    }
}

void FlightCheatsCanvas::UnbindControls() {
    if (!_controlsBound) return;
    _controlsBound = false;
    if (Engine::UI::Button* button = autoLaunchButton.get()) button->onClick.Unsubscribe(this);
    if (Engine::UI::Slider* slider = pullSlider.get()) slider->onValueChanged.Unsubscribe(this);
}

void FlightCheatsCanvas::RefreshModeDisplay() {
    const bool launch = launchSectionVisibleByPhase && CurrentMode() == CheatsMode::PreLaunch;
    if (Engine::GameObject* section = launchSection.get()) section->SetActive(launch);
    // Telemetry stays on in every mode; without a snapshot its lines show dashes.
    if (Engine::GameObject* section = telemetrySection.get()) section->SetActive(true);
    if (Engine::UI::Button* button = autoLaunchButton.get()) button->SetInteractable(launch);
    if (Engine::UI::Slider* slider = pullSlider.get()) slider->SetInteractable(launch);
}

void FlightCheatsCanvas::AutoLaunch() {
    // Checked here as well as through the button's interactable state, so no launch is tried in
    // another mode.
    if (CurrentMode() != CheatsMode::PreLaunch) return;
    Handlers::Others::PlaneDragHandler* handler = planeDragHandler.get();
    Engine::UI::Slider* slider = pullSlider.get();
    // Without a slider the launch uses DefaultPull, the same value the slider starts from when
    // nothing is stored.
    if (handler != nullptr) handler->TryAutoLaunchFromPull(slider != nullptr ? slider->value() : DefaultPull);
}

bool FlightCheatsCanvas::TrySnapshot(Snapshot& snapshot) const {
    PlaneFlightController* controller = _trackedController.get();
    return controller != nullptr && controller->TryGetTelemetrySnapshot(snapshot);
}

void FlightCheatsCanvas::RefreshTelemetryText(bool force) {
    // Unscaled time keeps the text refreshing while the game's time scale is zero.
    const float now = Engine::Time::unscaledTime();
    if (!force && now < _nextTelemetryUpdateTime) return;
    // The floor limits the text to about 50 refreshes a second: an interval of 0 or below becomes
    // 0.02, while 0.1 stays 0.1.
    _nextTelemetryUpdateTime = now + std::max(telemetryRefreshSeconds, 0.02f);
    Snapshot snapshot;
    const bool has = TrySnapshot(snapshot);
    const std::vector<std::string> texts = TelemetryTexts(has ? &snapshot : nullptr);
    const Engine::Ref<Engine::UI::Text>* fields[] = {
        &altitudeText,        &velocityText,  &angleOfAttackText, &liftCoefficientText,
        &dragCoefficientText, &liftForceText, &dragForceText,     &isStallingText};
    for (size_t i = 0; i < texts.size(); ++i) SetText(*fields[i], texts[i]);
}

void FlightCheatsCanvas::RefreshForceText() {
    Handlers::Others::PlaneDragHandler* handler = planeDragHandler.get();
    float massless = 0.0f, mass = 0.0f, force = 0.0f;
    if (handler != nullptr && handler->TryGetCurrentSlingshotForceData(massless, mass, force)) {
        // Compared with the value last printed, not with the previous frame's, so a slow drift
        // adds up until it passes the threshold and is shown.
        if (!_previousForceKnown ||
            std::fabs(massless - _previousForceMagnitude) > ForceMagnitudeUpdateThreshold) {
            SetText(pullForceText, Format("Force: %.0f x %.2f = %.0f", massless, mass, force));
            _previousForceMagnitude = massless;
            _previousForceKnown = true;
        }
        return;
    }
    // The comparison avoids setting the same text again on every Update while there is no pull.
    if (Engine::UI::Text* text = pullForceText.get(); text != nullptr && text->text() != "Force: -")
        text->SetText("Force: -");
    // Forgetting the last value makes the next pull print at once, even if its force equals the
    // one shown before.
    _previousForceKnown = false;
}

void FlightCheatsCanvas::RefreshVectors() {
    FlightTelemetryVectors* vectors = telemetryVectors.get();
    if (vectors == nullptr) return;
    Snapshot snapshot;
    if (!TrySnapshot(snapshot)) {
        // Without this the vectors of the last good snapshot would stay on screen.
        vectors->Clear();
        return;
    }
    vectors->Render(_trackedPlane.get(), snapshot, CurrentMode() == CheatsMode::InFlight);
}

}  // namespace Game::UI::Canvases::FlightCheats
