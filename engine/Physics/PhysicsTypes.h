#pragma once
// Small value types of the physics API: force modes, body constraints, interpolation, collision
// detection modes, trigger interaction of queries and the combine modes of physic materials.
// Units: metres, kilograms, seconds, world frame (x right, y up, z forward).

#include <cstdint>

namespace Engine {

/// How AddForce and AddTorque values act on a body at the next physics step.
enum class ForceMode {
    /// Newtons (newton-metres), integrated over the step and divided by the mass (inertia).
    Force,
    /// Metres per second squared (radians per second squared); the mass is ignored.
    Acceleration,
    /// Newton-seconds, divided by the mass (inertia), applied at once at the step.
    Impulse,
    /// Metres per second (radians per second), added as is; the mass is ignored.
    VelocityChange,
};

/// Axes a body may not move along or turn about (world axes). Values combine as flags.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) &
                                             static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints value, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(flag)) != 0;
}

/// Whether the rendered pose of a body follows the physics steps or is smoothed between them.
enum class RigidbodyInterpolation {
    None,
    /// The transform shows the pose interpolated between the last two steps, one step behind.
    Interpolate,
};

enum class CollisionDetectionMode {
    Discrete,
    /// Swept tests against fast motion, so a fast body does not pass through thin colliders.
    Continuous,
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    /// Follows Physics::queriesHitTriggers.
    UseGlobal,
    Ignore,
    Collide,
};

/// How the friction or bounciness of two touching materials is combined. When the two
/// materials ask for different modes, the later one in this list wins.
enum class PhysicMaterialCombine {
    Average,
    Minimum,
    Multiply,
    Maximum,
};

}  // namespace Engine
