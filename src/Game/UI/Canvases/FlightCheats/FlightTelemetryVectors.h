#pragma once
// FlightTelemetryVectors: three arrows from the plane in the world (developer runs): its velocity,
// the lift force and the drag force, scaled to lengths, capped, smoothed over real time, with the
// lift arrow held from flipping over while the lift coefficient is small (where its sign is noise).
// The arrows live under the tracked plane and go with it; a new plane gets new ones.

#include <memory>

#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class GameObject;
class LineRenderer;
class Material;
}  // namespace Engine
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::UI::Canvases::FlightCheats {

class FlightTelemetryVectors : public Engine::Behaviour {
public:
    using TelemetrySnapshot = Features::PlaneFlight::PlaneFlightController::TelemetrySnapshot;

    bool enabledInRuntime = true;
    bool showOnlyInFlight = true;
    /// Arrow origin offset, in the main body's local axes.
    Engine::Vector3 anchorOffset{0.0f, 1.0f, 0.0f};
    /// Arrow length per m/s.
    float velocityScale = 0.05f;
    /// Arrow lengths per newton.
    float liftForceScale = 0.0002f;
    float dragForceScale = 0.0002f;
    /// Longest arrows; 0 or less: no limit.
    float velocityMaxLength = 6.0f;
    float liftMaxLength = 6.0f;
    float dragMaxLength = 6.0f;
    float lineWidth = 0.16f;
    /// None: one is made (and owned).
    std::shared_ptr<Engine::Material> lineMaterial;
    Engine::Color velocityColor{0.2f, 0.65f, 1.0f, 1.0f};
    Engine::Color liftColor{0.2f, 1.0f, 0.3f, 1.0f};
    Engine::Color dragColor{1.0f, 0.35f, 0.35f, 1.0f};
    float gradientStartAlpha = 0.2f;
    float gradientEndAlpha = 1.0f;
    /// Rate per second; 0 or less: no smoothing.
    float vectorSmoothing = 18.0f;
    /// Below this lift coefficient a reversal of the lift arrow is held back.
    float liftFlipHysteresisCoefficient = 0.25f;
    /// Shorter vectors are not stabilised.
    float minStableVectorLength = 0.01f;
    bool isVisible = true;

    /// Draws the arrows for this frame (or switches them off when they may not be drawn).
    void Render(Features::PlaneFlight::PlaneVehicle* plane, const TelemetrySnapshot& telemetry,
                bool inFlight);
    /// False also switches the arrows off and resets the smoothing.
    void SetVisible(bool visible);
    /// Arrows off, smoothing reset.
    void Clear();

    /// v times scale, shortened to maxLength when that is above 0 and exceeded.
    static Engine::Vector3 ScaleVector(Engine::Vector3 v, float scale, float maxLength);
    /// The lift vector to draw given the previous smoothed one (see the class comment).
    static Engine::Vector3 StabilizeLift(Engine::Vector3 lift, Engine::Vector3 previous,
                                         float liftCoefficient, float hysteresis, float minStableLength);
    /// previous moved towards target by 1 - e^(-rate dt), clamped; rate 0 or less: target.
    static Engine::Vector3 Smooth(Engine::Vector3 previous, Engine::Vector3 target, float rate, float dt);

    Engine::GameObject* vectorsRoot() const { return _vectorsRoot.get(); }
    Engine::LineRenderer* velocityLine() const { return _velocityLine.get(); }
    Engine::LineRenderer* liftLine() const { return _liftLine.get(); }
    Engine::LineRenderer* dragLine() const { return _dragLine.get(); }
    Engine::Vector3 smoothedLiftVector() const { return _smoothedLift; }
    Engine::Vector3 smoothedDragVector() const { return _smoothedDrag; }

protected:
    void OnDestroy() override;

private:
    void EnsureArrows(Features::PlaneFlight::PlaneVehicle* plane);
    Engine::LineRenderer* MakeLine(const char* name);
    void ApplyVisuals(Engine::LineRenderer* line, Engine::Color color) const;
    void SwitchLines(bool on);
    void ResetSmoothing();

    Engine::Ref<Features::PlaneFlight::PlaneVehicle> _currentPlane;
    Engine::Ref<Engine::GameObject> _vectorsRoot;
    Engine::Ref<Engine::LineRenderer> _velocityLine;
    Engine::Ref<Engine::LineRenderer> _liftLine;
    Engine::Ref<Engine::LineRenderer> _dragLine;
    std::shared_ptr<Engine::Material> _runtimeMaterial;
    bool _ownsRuntimeMaterial = false;
    Engine::Vector3 _smoothedVelocity;
    Engine::Vector3 _smoothedLift;
    Engine::Vector3 _smoothedDrag;
};

}  // namespace Game::UI::Canvases::FlightCheats
