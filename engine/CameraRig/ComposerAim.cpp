/*
 * Two aim stages that turn the camera towards its look-at target from the position already in the
 * state. ComposerAim splits the target direction and the camera's previous forward into heading
 * and elevation, and treats each axis alone. The angle off centre becomes a viewport fraction,
 * ComposeAxis moves that fraction towards the zones, and the camera turns by the angle that was
 * removed. LookAtAim skips the zones and damping and faces the target directly.
 */
#include "engine/CameraRig/ComposerAim.h"

#include "engine/CameraRig/Damping.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/Transform.h"

namespace Engine {

namespace {

// Stops short of straight up and down, where a heading is no longer defined.
constexpr float kMaxPitch = 89.5f;
// Keeps the tangent finite, so a target beside or behind the camera reads as far off the picture
// on the correct side.
constexpr float kMaxTanAngle = 89.0f;

/// Heading (degrees about the world's up, 0 along +z, positive towards +x) and elevation
/// (degrees, positive up) of a direction. Only a world up of +y is levelled exactly.
void HeadingAndElevation(Vector3 dir, Vector3 worldUp, float& heading, float& elevation) {
    // With the up axis turned onto +y, heading and elevation can be read from the plain
    // components.
    Quaternion toUpY = Quaternion::FromToRotation(worldUp, Vector3::up());
    Vector3 d = (toUpY * dir).normalized();
    heading = Mathf::Atan2(d.x, d.z) * Mathf::Rad2Deg;
    elevation = Mathf::Asin(Mathf::Clamp(d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion FromHeadingAndElevation(float heading, float elevation, Vector3 worldUp) {
    // Undoes the split above; elevation is negated because a positive Euler pitch looks down.
    Quaternion fromUpY = Quaternion::FromToRotation(Vector3::up(), worldUp);
    return (fromUpY * Quaternion::Euler(-elevation, heading, 0.0f)).normalized();
}

/// Viewport fraction of an angle off the centre, for a half-extent tangent.
float FractionOfAngle(float degrees, float halfTan) {
    float a = Mathf::Clamp(degrees, -kMaxTanAngle, kMaxTanAngle) * Mathf::Deg2Rad;
    // With a 90 degree field of view halfTan is 1, so 45 degrees off centre gives 1.0, the
    // picture's edge.
    return 0.5f + Mathf::Tan(a) / (2.0f * halfTan);
}

float AngleOfFraction(float fraction, float halfTan) {
    return Mathf::Atan((fraction - 0.5f) * 2.0f * halfTan) * Mathf::Rad2Deg;
}

/// One axis of the composition: the target's angle off the camera's centre becomes the angle it
/// should have after this frame.
float ComposeAxis(float angle, float halfTan, float screen, float dead, float soft, float bias, float damping,
                  float dt) {
    dead = Mathf::Clamp(dead, 0.0f, 2.0f);
    // The soft zone is never smaller than the dead zone.
    soft = Mathf::Clamp(Mathf::Max(soft, dead), 0.0f, 2.0f);
    float deadMin = screen - dead * 0.5f;
    float deadMax = screen + dead * 0.5f;
    // Bias shifts the soft zone by a share of its spare size. With soft 0.8, dead 0.2 and bias 0.5
    // the shift is 0.3, and the soft zone's lower edge just meets the dead zone's.
    float softCentre = screen + Mathf::Clamp(bias, -0.5f, 0.5f) * (soft - dead);
    float softMin = Mathf::Min(softCentre - soft * 0.5f, deadMin);
    float softMax = Mathf::Max(softCentre + soft * 0.5f, deadMax);

    float at = FractionOfAngle(angle, halfTan);
    float edge = Mathf::Clamp(at, deadMin, deadMax);
    // Damping shrinks only the part beyond the dead zone. With screen 0.5, dead 0.2, soft 0.8 and
    // a residual of 0.5, a target at 0.8 moves to 0.7; one at 1.4 would reach 1.0 and is clamped
    // to the soft edge at 0.9.
    float wanted = edge + (at - edge) * Damping::Residual(damping, dt);
    wanted = Mathf::Clamp(wanted, softMin, softMax);
    if (Mathf::Abs(wanted - at) < 1e-6f) return angle;  // no turn: keep the exact angle
    return AngleOfFraction(wanted, halfTan);
}

}  // namespace

Vector3 ComposerAim::LookAtPoint(const RigCamera& camera) const {
    // The caller must have checked that lookAt is set.
    const Transform* target = camera.lookAt.get();
    return target->position() + target->rotation() * trackedObjectOffset;
}

Vector2 ComposerAim::ViewportOf(Vector3 point, Vector3 position, Quaternion rotation, float verticalFov,
                                float aspect, Vector3 worldUp) {
    float camHeading, camElevation, heading, elevation;
    HeadingAndElevation(rotation * Vector3::forward(), worldUp, camHeading, camElevation);
    HeadingAndElevation(point - position, worldUp, heading, elevation);
    float vTan = Mathf::Tan(Mathf::Clamp(verticalFov, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    float hTan = vTan * (aspect > 0.0f ? aspect : 1.0f);
    // DeltaAngle takes the short way round: from 170 to -170 degrees is 20, not -340.
    return {FractionOfAngle(Mathf::DeltaAngle(camHeading, heading), hTan),
            FractionOfAngle(elevation - camElevation, vTan)};
}

// Reads state.position, so the body stage has to place the camera before this runs.
void ComposerAim::MutateCameraState(const RigStageContext& context, CameraState& state) {
    if (!context.camera.lookAt) return;
    Vector3 dir = LookAtPoint(context.camera) - state.position;
    // A target within 0.1 mm gives no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-8f) return;
    float vTan = Mathf::Tan(Mathf::Clamp(state.lens.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    float hTan = vTan * (context.aspect > 0.0f ? context.aspect : 1.0f);

    float heading, elevation;
    HeadingAndElevation(dir, context.worldUp, heading, elevation);
    bool damp = context.previousStateValid;
    float camHeading, camElevation;
    if (damp) {
        // Turning starts from the camera's stored rotation, not from the one in state, so damping
        // carries on from the last result.
        HeadingAndElevation(context.camera.state().rotation * Vector3::forward(), context.worldUp, camHeading,
                            camElevation);
    } else {
        // First frame: start centred on the target; the composition below places it at once.
        camHeading = heading;
        camElevation = elevation;
    }
    float offH = Mathf::DeltaAngle(camHeading, heading);
    float offV = elevation - camElevation;
    float newOffH, newOffV;
    if (damp) {
        newOffH = ComposeAxis(offH, hTan, screenX, deadZoneWidth, softZoneWidth, biasX, horizontalDamping,
                              context.deltaTime);
        newOffV = ComposeAxis(offV, vTan, screenY, deadZoneHeight, softZoneHeight, biasY, verticalDamping,
                              context.deltaTime);
    } else {
        newOffH = AngleOfFraction(screenX, hTan);
        newOffV = AngleOfFraction(screenY, vTan);
    }
    // A target 10 degrees to the right that should sit at 4 turns the camera 6 degrees to the
    // right.
    float newHeading = camHeading + (offH - newOffH);
    float newElevation = Mathf::Clamp(camElevation + (offV - newOffV), -kMaxPitch, kMaxPitch);
    state.rotation = FromHeadingAndElevation(newHeading, newElevation, context.worldUp);
}

void LookAtAim::MutateCameraState(const RigStageContext& context, CameraState& state) {
    const Transform* target = context.camera.lookAt.get();
    if (target == nullptr) return;
    Vector3 dir = target->position() - state.position;
    if (dir.sqrMagnitude() < 1e-8f) return;
    // Looking along the world's up leaves the roll undefined, so the current up of the camera
    // takes its place.
    if (Vector3::Cross(dir, context.worldUp).sqrMagnitude() < 1e-10f * dir.sqrMagnitude()) {
        state.rotation = Quaternion::LookRotation(dir, state.rotation * Vector3::up());
        return;
    }
    state.rotation = Quaternion::LookRotation(dir, context.worldUp);
}

}  // namespace Engine
