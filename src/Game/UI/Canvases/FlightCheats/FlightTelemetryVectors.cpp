/*
 * Turns a telemetry snapshot into three world-space lines that share one origin near the plane's
 * centre of mass. Render drives it all: it checks whether drawing is allowed, makes sure this
 * plane has its lines, then scales, caps, steadies and smooths the vectors before placing them.
 * The smoothed vectors carry over between calls, and the lift one is also the reference for
 * spotting a reversal. Clearing or a plane change zeroes them, so with smoothing on the arrows
 * grow from nothing afterwards.
 */
#include "Game/UI/Canvases/FlightCheats/FlightTelemetryVectors.h"

#include <algorithm>
#include <cmath>

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/LineRenderer.h"
#include "engine/Rendering/Material.h"

namespace Game::UI::Canvases::FlightCheats {

using Engine::Vector3;

// With the default scale 0.05 and cap 6, 150 m/s becomes 7.5 and is multiplied by 6 / 7.5 = 0.8,
// which shortens the arrow without turning it.
Vector3 FlightTelemetryVectors::ScaleVector(Vector3 v, float scale, float maxLength) {
    Vector3 scaled = v * scale;
    const float length = scaled.magnitude();
    if (maxLength > 0.0f && length > maxLength) scaled = scaled * (maxLength / length);
    return scaled;
}

// Both vectors are in arrow lengths here, not newtons. With previous (0, 2, 0), lift (0, -1, 0),
// coefficient 0.1 and hysteresis 0.25 the result is (0, 1, 0): the arrow shortens but does not
// flip.
Vector3 FlightTelemetryVectors::StabilizeLift(Vector3 lift, Vector3 previous, float liftCoefficient,
                                              float hysteresis, float minStableLength) {
    const float previousLength = previous.magnitude();
    if (previousLength < minStableLength || lift.magnitude() < minStableLength) return lift;
    if (Vector3::Dot(lift, previous) >= 0.0f || std::fabs(liftCoefficient) >= hysteresis) return lift;
    // A reversal at a small lift coefficient: keep the old direction, take the new length.
    if (previousLength <= 0.00001f) return Vector3::zero();
    return previous * (lift.magnitude() / previousLength);
}

Vector3 FlightTelemetryVectors::Smooth(Vector3 previous, Vector3 target, float rate, float dt) {
    if (rate <= 0.0f) return target;
    // The exponential makes the result independent of how time is sliced: towards a fixed target,
    // two half steps land where one full step does. At rate 18 and dt 1/60 the factor is about
    // 0.26.
    const float factor = std::clamp(1.0f - std::exp(-rate * dt), 0.0f, 1.0f);
    return previous + (target - previous) * factor;
}

void FlightTelemetryVectors::Render(Features::PlaneFlight::PlaneVehicle* plane,
                                    const TelemetrySnapshot& telemetry, bool inFlight) {
    Models::PlaneModels::PlaneModel* model = plane != nullptr ? plane->GetPlaneModel() : nullptr;
    Engine::Rigidbody* body = model != nullptr ? model->Rigidbody() : nullptr;
    if (!enabledInRuntime || !isVisible || (showOnlyInFlight && !inFlight) || body == nullptr) {
        Clear();
        return;
    }
    EnsureArrows(plane);
    ApplyVisuals(_velocityLine.get(), velocityColor);
    ApplyVisuals(_liftLine.get(), liftColor);
    ApplyVisuals(_dragLine.get(), dragColor);

    const Vector3 origin = body->worldCenterOfMass() + body->transform()->rotation() * anchorOffset;
    const Vector3 velocity = ScaleVector(telemetry.Velocity, velocityScale, velocityMaxLength);
    Vector3 lift = ScaleVector(telemetry.LiftForce, liftForceScale, liftMaxLength);
    const Vector3 drag = ScaleVector(telemetry.DragForce, dragForceScale, dragMaxLength);
    // Must run before _smoothedLift is overwritten below, because it compares the new lift with
    // the one drawn last.
    lift = StabilizeLift(lift, _smoothedLift, telemetry.LiftCoefficient, liftFlipHysteresisCoefficient,
                         minStableVectorLength);
    // Unscaled time keeps the arrows settling at the same pace while game time is slowed or
    // paused.
    const float dt = Engine::Time::unscaledDeltaTime();
    _smoothedVelocity = Smooth(_smoothedVelocity, velocity, vectorSmoothing, dt);
    _smoothedLift = Smooth(_smoothedLift, lift, vectorSmoothing, dt);
    _smoothedDrag = Smooth(_smoothedDrag, drag, vectorSmoothing, dt);

    auto place = [&](Engine::LineRenderer* line, Vector3 v) {
        if (line == nullptr) return;
        line->SetPosition(0, origin);
        line->SetPosition(1, origin + v);
    };
    place(_velocityLine.get(), _smoothedVelocity);
    place(_liftLine.get(), _smoothedLift);
    place(_dragLine.get(), _smoothedDrag);
    SwitchLines(true);
}

void FlightTelemetryVectors::EnsureArrows(Features::PlaneFlight::PlaneVehicle* plane) {
    // The root hangs under the plane and can vanish with it, so the handle is tested as well as
    // the plane; a change in either rebuilds all three lines.
    if (_vectorsRoot && _currentPlane.get() == plane) return;
    if (Engine::GameObject* old = _vectorsRoot.get()) Engine::Object::Destroy(old);
    ResetSmoothing();
    _currentPlane = plane;
    Engine::GameObject* root =
        Engine::GameObject::Create("FlightTelemetryVectorsRuntime", plane->transform());
    root->transform()->SetLocalPositionAndRotation(Vector3::zero(), Engine::Quaternion::identity());
    _vectorsRoot = root;
    // The material is set once and kept across planes, so lineMaterial is read only when the first
    // arrows are built.
    if (!_runtimeMaterial) {
        if (lineMaterial) {
            _runtimeMaterial = lineMaterial;
            _ownsRuntimeMaterial = false;
        } else {
            _runtimeMaterial = Engine::Material::Create(Engine::Color::white(), Engine::ShadingModel::Unlit,
                                                        "FlightTelemetryVectorsRuntime_Material");
            _runtimeMaterial->SetRenderingMode(Engine::RenderingMode::Transparent);
            _ownsRuntimeMaterial = true;
        }
    }
    _velocityLine = MakeLine("VelocityVector");
    _liftLine = MakeLine("LiftVector");
    _dragLine = MakeLine("DragVector");
}

Engine::LineRenderer* FlightTelemetryVectors::MakeLine(const char* name) {
    Engine::GameObject* go = Engine::GameObject::Create(name, _vectorsRoot->transform());
    auto* line = go->AddComponent<Engine::LineRenderer>();
    line->SetSharedMaterial(_runtimeMaterial);
    line->useWorldSpace = true;
    line->SetPositionCount(2);
    line->shadowCastingMode = Engine::ShadowCastingMode::Off;
    line->receiveShadows = false;
    // Stays off until Render has set both end points and switches the lines on.
    line->SetEnabled(false);
    return line;
}

void FlightTelemetryVectors::ApplyVisuals(Engine::LineRenderer* line, Engine::Color color) const {
    if (line == nullptr) return;
    line->SetWidths(lineWidth, lineWidth);
    Engine::Color start = color;
    Engine::Color end = color;
    start.a = std::clamp(gradientStartAlpha, 0.0f, 1.0f);
    end.a = std::clamp(gradientEndAlpha, 0.0f, 1.0f);
    line->SetColors(start, end);
}

void FlightTelemetryVectors::SwitchLines(bool on) {
    for (Engine::LineRenderer* line : {_velocityLine.get(), _liftLine.get(), _dragLine.get()})
        if (line != nullptr) line->SetEnabled(on);
}

void FlightTelemetryVectors::ResetSmoothing() {
    _smoothedVelocity = _smoothedLift = _smoothedDrag = Vector3::zero();
}

void FlightTelemetryVectors::SetVisible(bool visible) {
    isVisible = visible;
    if (!visible) Clear();
}

void FlightTelemetryVectors::Clear() {
    SwitchLines(false);
    ResetSmoothing();
}

void FlightTelemetryVectors::OnDestroy() {
    // The root is a child of the plane, not of this component, so it would stay behind on the
    // plane unless destroyed here.
    if (Engine::GameObject* root = _vectorsRoot.get()) Engine::Object::Destroy(root);
    if (_ownsRuntimeMaterial) _runtimeMaterial.reset();
}

}  // namespace Game::UI::Canvases::FlightCheats
