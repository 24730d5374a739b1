#pragma once
// FollowBody: the body stage that keeps a virtual camera at an offset from its follow target.
// The offset is read in a frame bound to the target (see FollowBindingMode); the camera closes
// the gap to its desired place with per-axis damping measured in that frame, and the frame
// itself follows the target's rotation with angular damping. Both are frame-rate independent
// (see Damping). The rotation of the camera is left to the aim stage.

#include "engine/CameraRig/RigStage.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

enum class FollowBindingMode : int {
    /// The target's full rotation with its roll removed (yaw and pitch).
    LockToTargetNoRoll = 0,
    /// The target's yaw only; the offset's y stays along the world's up.
    LockToTargetWithWorldUp = 1,
    /// The target's full rotation.
    LockToTarget = 2,
    /// World axes.
    WorldSpace = 3,
    /// Yaw of the line from the camera to the target: the camera trails behind wherever it is.
    SimpleFollowWithWorldUp = 4,
};

enum class AngularDampingMode : int {
    /// Pitch, yaw and roll damped separately.
    Euler = 0,
    /// The whole rotation damped by angularDamping.
    Quaternion = 1,
};

class FollowBody : public Clonable<FollowBody, RigStage> {
public:
    /// Metres, in the binding frame (z forward of the frame, y up).
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    /// Seconds to close 99 % of the gap along the frame's x, y and z (0: rigid).
    float xDamping = 1.0f;
    float yDamping = 1.0f;
    float zDamping = 1.0f;
    FollowBindingMode bindingMode = FollowBindingMode::LockToTargetWithWorldUp;
    AngularDampingMode angularDampingMode = AngularDampingMode::Euler;
    /// Seconds, for the binding frame's rotation (not used in WorldSpace and SimpleFollow).
    float pitchDamping = 0.0f;
    float yawDamping = 0.0f;
    float rollDamping = 0.0f;
    float angularDamping = 0.0f;

    RigStageKind stageKind() const override { return RigStageKind::Body; }
    void MutateCameraState(const RigStageContext& context, CameraState& state) override;
    void ResetDamping() override { _hasPrevious = false; }

    /// The undamped frame the offset is read in for a target pose, seen from cameraPosition.
    Quaternion BindingFrame(Vector3 targetPosition, Quaternion targetRotation, Vector3 cameraPosition,
                            Vector3 worldUp) const;
    /// Where the camera would be without damping, with the frame as damped so far.
    Vector3 desiredPosition() const { return _previousDesired; }

private:
    Quaternion DampFrame(Quaternion from, Quaternion to, float dt) const;

    Quaternion _frame;
    Vector3 _previousDesired;
    bool _hasPrevious = false;
};

}  // namespace Engine
