#pragma once
// Haptic feedback as the game calls it: preset patterns, constant vibration of an amplitude,
// frequency and duration, the level of what is playing, and stopping everything. The desktop has
// no vibration motor, so each call is logged and recorded; the playing state follows real time.

#include <string>
#include <vector>

namespace Platform::Haptics {

enum class HapticPatterns {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

struct HapticCall {
    std::string what;
    float amplitude = 0.0f;
    float frequency = 0.0f;
    float duration = 0.0f;
};

class Haptics {
public:
    /// Off: calls are ignored (the player's haptics setting).
    static void SetHapticsActive(bool active);
    static bool hapticsActive();

    static void PlayPreset(HapticPatterns pattern);
    /// amplitude and frequency in [0, 1], duration in real seconds.
    static void PlayConstant(float amplitude, float frequency, float duration);
    /// Changes the amplitude of the constant haptic that is playing.
    static void UpdateContinuousAmplitude(float amplitude);
    /// Amplitude of what plays now, 0 when nothing does.
    static float CurrentAmplitude();
    static bool IsPlaying();
    static void Stop();

    /// Every accepted call, oldest first (tests).
    static const std::vector<HapticCall>& Calls();
    static void Reset();
};

}  // namespace Platform::Haptics
