#include "engine/CameraRig/NoiseComponent.h"

#include "engine/Math/Mathf.h"

namespace Engine {

namespace {
// Noise repeats every 256 units; keep the clock small so float steps stay fine.
constexpr float kPeriod = 256.0f;
}  // namespace

void NoiseComponent::Sample(float out[6]) const {
    for (int c = 0; c < 6; ++c) out[c] = 0.0f;
    if (!noiseProfile || amplitudeGain == 0.0f) return;
    for (int c = 0; c < 6; ++c) {
        const auto& waves = noiseProfile->channels[static_cast<size_t>(c)];
        float sum = 0.0f;
        for (size_t i = 0; i < waves.size(); ++i) {
            const NoiseWave& w = waves[i];
            // Each channel and wave reads its own row of the 2D noise.
            float row =
                static_cast<float>(
                    (seed * 7u + static_cast<uint32_t>(c) * 13u + static_cast<uint32_t>(i) * 5u) % 251u) +
                0.5f;
            float n = Mathf::PerlinNoise(Mathf::Repeat(_time * w.frequency, kPeriod), row) * 2.0f - 1.0f;
            sum += w.amplitude * Mathf::Clamp(n, -1.0f, 1.0f);
        }
        out[c] = sum * amplitudeGain;
    }
}

void NoiseComponent::MutateCameraState(const RigStageContext& context, CameraState& state) {
    if (!noiseProfile) return;
    _time = Mathf::Repeat(_time + context.deltaTime * frequencyGain, kPeriod * 64.0f);
    float v[6];
    Sample(v);
    state.positionCorrection += state.rotation * Vector3(v[0], v[1], v[2]);
    state.rotationCorrection = state.rotationCorrection * Quaternion::Euler(v[3], v[4], v[5]);
}

}  // namespace Engine
