#pragma once
// AutoPilot: how the scripted player's "fly" step holds the stick, as a decent player would. It
// looks at the plane's height over the ground below it and over what lies a moment ahead (rising
// ground, a tree, a rock), its pitch and its speed: fast, it turns speed into height; slow or
// high, it noses a few degrees down and turns height into speed; nearing the ground it pulls up.
// A slow plane is never asked to climb, so it does not stall. Only the stick's pitch axis moves;
// the wings stay level.
//
// The stick pushed up (y > 0) lowers the nose. Same readings, same stick: a headless run with a
// fixed frame step flies the same flight every time.

#include <array>
#include <optional>

#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Automation {

/// What the pilot sees of its plane. Heights in metres, degrees nose up, speeds in m/s.
struct FlightReading {
    /// Over the ground (or water) straight below.
    float heightAboveGround = 0.0f;
    /// Over the ground the plane reaches in LookAheadSeconds at its present course.
    float heightAboveGroundAhead = 0.0f;
    float pitchDegrees = 0.0f;
    float speed = 0.0f;
};

class AutoPilot {
public:
    /// Seconds ahead the pilot looks for rising ground, trees and rocks.
    static constexpr float LookAheadSeconds = 1.5f;
    /// The speed (m/s) and the clearance (metres) it flies at when it can; degrees of pitch per
    /// m/s of speed above the cruise speed and per metre of clearance missing.
    static constexpr float CruiseSpeed = 55.0f;
    static constexpr float CruiseClearance = 10.0f;
    static constexpr float PitchPerSpeed = 0.3f;
    static constexpr float PitchPerMetre = 0.5f;
    /// The steepest climb and dive it flies (degrees): gentle, since a hard pull-up stalls.
    static constexpr float ClimbPitch = 6.0f;
    static constexpr float DivePitch = -6.0f;
    /// Stick per degree of pitch error beyond the stick's dead zone, and its largest deflection.
    static constexpr float StickPerDegree = 0.03f;
    static constexpr float StickDeadZone = 0.11f;
    static constexpr float MaxStick = 0.35f;
    /// Degrees off the wanted pitch the pilot lets be.
    static constexpr float PitchTolerance = 0.5f;
    /// Metres: about the plane's half span, the width of the path searched for obstacles.
    static constexpr float ObstacleRadius = 3.0f;
    /// Metres above the plane where the ground probes start (the plane flies under hill tops).
    static constexpr float ProbeHeight = 400.0f;

    /// The pitch the pilot wants for what it sees.
    static float TargetPitch(const FlightReading& reading);
    /// The stick for what it sees (x 0, y > 0 nose down).
    static Engine::Vector2 Stick(const FlightReading& reading);
    /// Reads the plane's main body; none without ground or water anywhere below it.
    std::optional<FlightReading> Read(const Engine::Rigidbody& body);
    /// The top of the ground or water under a point (the plane's own parts skipped), or none.
    std::optional<float> GroundHeight(Engine::Vector3 at);

private:
    /// The nearest thing the plane would touch within LookAheadSeconds on its course, or none.
    std::optional<Engine::Vector3> ObstacleAhead(Engine::Vector3 position, Engine::Vector3 velocity);

    std::array<Engine::RaycastHit, 16> _hits{};  // reused: a probe allocates nothing
};

}  // namespace Game::Automation
