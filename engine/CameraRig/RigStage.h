#pragma once
// RigStage: a part of a virtual camera's pipeline, a behaviour on the same object as its
// RigCamera. Each frame the camera runs its enabled stages in order: the body places the camera
// (needs a follow target), the aim turns it (needs a look-at target), the noise shakes it. A
// disabled stage is skipped; a camera without a body keeps its transform's position, without an
// aim its transform's rotation.

#include "engine/CameraRig/CameraState.h"
#include "engine/Core/Behaviour.h"

namespace Engine {

class RigCamera;

enum class RigStageKind { Body, Aim, Noise };

/// What a stage sees of the frame.
struct RigStageContext {
    RigCamera& camera;
    /// Scaled seconds since the last update; negative when the previous state must be ignored.
    float deltaTime;
    /// Whether the camera's previous state may be damped from (false right after it went live).
    bool previousStateValid;
    /// The world's up for levelled framing (the brain's).
    Vector3 worldUp;
    /// Width over height of the picture the camera feeds.
    float aspect;
};

class RigStage : public Behaviour {
public:
    virtual RigStageKind stageKind() const = 0;
    /// Changes state for this frame; called only when the stage's target exists.
    virtual void MutateCameraState(const RigStageContext& context, CameraState& state) = 0;
    /// Forgets any damping memory (the camera jumps to its place on its next update).
    virtual void ResetDamping() {}

protected:
    RigStage() = default;
    RigStage(const RigStage& other) = default;
};

}  // namespace Engine
