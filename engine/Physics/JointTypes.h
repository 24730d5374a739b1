#pragma once
// Settings structs of the joints: hinge limits and motor, the soft limits of a character joint,
// and the whole parameter set a joint hands to the physics world. Angles in degrees, angular
// speeds in degrees per second.

#include "engine/Math/Mathf.h"
#include "engine/Math/Vector3.h"

namespace Engine {

struct JointLimits {
    /// Lowest and highest angle of the joint body against its connected body.
    float min = 0.0f;
    float max = 0.0f;
};

struct JointMotor {
    /// Speed the motor drives the hinge angle towards.
    float targetVelocity = 0.0f;
    /// Largest torque the motor may use (newton-metres).
    float force = 0.0f;
};

struct SoftJointLimit {
    float limit = 0.0f;
};

/// Every parameter of a joint, in the joint's own frame (x: main axis).
struct JointSettings {
    enum class Type { Fixed, Hinge, Character };
    Type type = Type::Fixed;
    /// Anchor and axes in the joint body's Transform space (scaled by it), connected anchor in the
    /// connected body's (or world) space.
    Vector3 anchor;
    Vector3 axis = Vector3::right();
    Vector3 secondaryAxis = Vector3::up();
    Vector3 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    float breakForce = Mathf::Infinity;
    float breakTorque = Mathf::Infinity;
    bool enableCollision = false;
    float massScale = 1.0f;
    float connectedMassScale = 1.0f;
    // Hinge (degrees, degrees per second, newton-metres).
    bool useLimits = false;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    bool useMotor = false;
    float motorTargetVelocity = 0.0f;
    float motorForce = 0.0f;
    // Character (degrees).
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    // Character projection: a joint stretched further than projectionDistance (metres) is put
    // back to that distance after the step; a joint turned further than projectionAngle
    // (degrees) past its angular limits is turned back to that angle about its anchor, and below
    // 180 the constraint also pulls its angles back harder.
    bool enableProjection = false;
    float projectionDistance = 0.1f;
    float projectionAngle = 180.0f;

    /// A character joint's angular limits about its frame's x (twist), y and z (swings), degrees,
    /// as the physics world applies them: twist ordered, swings symmetric, the first swing at most
    /// 89 degrees and the second at most 177.
    void CharacterAngularLimits(Vector3& lower, Vector3& upper) const {
        float lo = Mathf::Min(lowTwistLimit, highTwistLimit), hi = Mathf::Max(lowTwistLimit, highTwistLimit);
        float swing1 = Mathf::Clamp(Mathf::Abs(swing1Limit), 0.0f, 89.0f);
        float swing2 = Mathf::Clamp(Mathf::Abs(swing2Limit), 0.0f, 177.0f);
        lower = {lo, -swing1, -swing2};
        upper = {hi, swing1, swing2};
    }
};

}  // namespace Engine
