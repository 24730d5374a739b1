#pragma once
// CameraBrain: sits on the rendering camera and shows the virtual cameras. Each frame, in the
// rig's LateUpdate step (after physics, the behaviours' Update and LateUpdate and the tweens), it
// updates every enabled RigCamera, picks the live one (highest priority, then the one enabled
// last) and writes its state to this object's transform and Camera lens. When the live camera
// changes it blends from what was shown to the new camera with defaultBlend; a blend that is
// interrupted starts the next one from the picture of that moment. The outgoing camera keeps
// feeding the blend while it stays enabled, otherwise its last state is used.
//
// Time is scaled game time (unscaled with ignoreTimeScale). Without any enabled virtual camera
// the rendering camera is left where it is.

#include <optional>

#include "engine/CameraRig/CameraBlendDefinition.h"
#include "engine/CameraRig/CameraState.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"

namespace Engine {

/// A blend in progress.
struct CameraBlendInfo {
    /// The camera blended from; null once it is gone or when the blend started mid-blend.
    Ref<RigCamera> from;
    Ref<RigCamera> to;
    CameraBlendDefinition definition;
    /// Seconds since the blend started.
    float timeInBlend = 0.0f;
    float duration = 0.0f;

    /// 0..1 of the duration.
    float progress() const { return duration > 0.0f ? Mathf::Clamp01(timeInBlend / duration) : 1.0f; }
    /// Weight of the new camera.
    float weight() const { return definition.Evaluate(progress()); }
};

class CameraBrain : public Clonable<CameraBrain, Behaviour> {
public:
    /// Order of the rig's step among the LateUpdate systems (the audio listener follows later).
    static constexpr int kSystemOrder = 0;

    CameraBrain() = default;
    CameraBrain(const CameraBrain& other);
    ~CameraBrain() override;

    CameraBlendDefinition defaultBlend;
    Vector3 worldUp = Vector3::up();
    bool ignoreTimeScale = false;

    /// The camera shown (or blended to); null before the first update or without cameras.
    RigCamera* activeVirtualCamera() const { return _live.get(); }
    bool IsLive(const RigCamera* camera) const { return camera != nullptr && _live.get() == camera; }
    bool isBlending() const { return _blend.has_value(); }
    /// The blend in progress, or null.
    const CameraBlendInfo* activeBlend() const { return _blend ? &*_blend : nullptr; }
    /// What was last written to the rendering camera.
    const CameraState& outputState() const { return _output; }

    /// One step of the rig with the given seconds: what the LateUpdate step does each frame.
    void ManualUpdate(float deltaTime);

    /// Enabled brains on active objects, in enable order.
    static const std::vector<CameraBrain*>& allBrains();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FrameStep();
    void ChooseLiveCamera(float deltaTime);
    void Push(const CameraState& state);
    float OutputAspect() const;

    Ref<RigCamera> _live;
    std::optional<CameraBlendInfo> _blend;
    /// The picture blended from (kept up to date while the source camera stays enabled).
    CameraState _blendSource;
    CameraState _output;
    bool _hasOutput = false;
    Subscription _system;
};

}  // namespace Engine
