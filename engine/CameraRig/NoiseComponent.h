#pragma once
// NoiseComponent: the noise stage: shakes the camera with smooth noise after the body and aim
// have placed it. The shake is a correction on the state, never written to the camera's
// transform. Amplitude gain scales every wave (0: still); frequency gain speeds the noise's clock
// (0: frozen). No profile: no shake. Each channel stays within its profile amplitude times the
// amplitude gain.

#include <cstdint>
#include <memory>

#include "engine/CameraRig/NoiseProfile.h"
#include "engine/CameraRig/RigStage.h"

namespace Engine {

class NoiseComponent : public Clonable<NoiseComponent, RigStage> {
public:
    std::shared_ptr<const NoiseProfile> noiseProfile;
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    /// Picks which stretch of noise this camera plays; cameras with different seeds shake differently.
    uint32_t seed = 0;

    RigStageKind stageKind() const override { return RigStageKind::Noise; }
    void MutateCameraState(const RigStageContext& context, CameraState& state) override;

    /// Channel values (metres, degrees) at the current noise time; zero without a profile.
    void Sample(float out[6]) const;
    /// Seconds of noise played so far (advanced by deltaTime times frequencyGain).
    float noiseTime() const { return _time; }

private:
    float _time = 0.0f;
};

}  // namespace Engine
