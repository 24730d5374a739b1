#pragma once
// RigCamera: a virtual camera. It does not draw; it computes where a camera should be and what it
// should see, and a CameraBrain on the rendering camera shows the highest-priority enabled
// RigCamera (ties: the one enabled last), blending when that changes.
//
// Each frame (the rig's LateUpdate step, after physics and the frame's updates) every enabled
// RigCamera starts from its transform's pose, runs its stages (FollowBody, ComposerAim or
// LookAtAim, NoiseComponent: see RigStage) and keeps the result as state(). The raw pose is
// written back to its transform when a body or aim produced it; the noise is not.
//
// Enabling a camera (also after a disable in the same frame) makes it forget its previous state,
// so its first update puts it at its place without damping.

#include <cstdint>
#include <vector>

#include "engine/CameraRig/CameraState.h"
#include "engine/CameraRig/LensSettings.h"
#include "engine/CameraRig/RigStage.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {

class RigCamera : public Clonable<RigCamera, Behaviour> {
public:
    RigCamera() = default;
    RigCamera(const RigCamera& other);
    ~RigCamera() override;

    /// Higher wins among enabled cameras.
    int priority = 10;
    /// What the body places the camera relative to; none: the body does nothing.
    Ref<Transform> follow;
    /// What the aim turns the camera towards; none: the aim does nothing.
    Ref<Transform> lookAt;
    LensSettings lens;

    /// The result of the last update (before the first one: the transform's pose and the lens).
    const CameraState& state() const { return _state; }
    /// The state of the update before the last one was valid (no jump pending).
    bool previousStateValid() const { return _previousStateValid; }
    /// The next update places the camera without damping.
    void InvalidatePreviousState();
    /// Enable order; later-enabled cameras have higher numbers.
    uint64_t activationStamp() const { return _activationStamp; }

    /// The first enabled stage of that kind on this object, or null.
    RigStage* GetStage(RigStageKind kind) const;

    /// Runs the pipeline once. deltaTime < 0 ignores the previous state. aspect: width / height.
    void UpdateCameraState(Vector3 worldUp, float deltaTime, float aspect);

    /// Enabled cameras on active objects, in enable order.
    static const std::vector<RigCamera*>& allCameras();
    /// The camera a brain should show: highest priority, then latest enabled; null when none.
    static RigCamera* HighestPriority();
    /// Updates every enabled camera (the first enabled brain does this once per frame).
    static void UpdateAll(Vector3 worldUp, float deltaTime, float aspect);

    void OnCloned(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraState _state;
    uint64_t _activationStamp = 0;
    bool _previousStateValid = false;
    bool _stateInitialised = false;
};

}  // namespace Engine
