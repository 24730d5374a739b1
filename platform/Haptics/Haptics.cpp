/*
 * Keeps one shared record of what is vibrating and when it ends, with a list of the accepted
 * calls. Nothing ticks: each query compares the end time with the unscaled clock, so a haptic ends
 * without any update. Starting a new haptic replaces the one before it.
 */
#include "platform/Haptics/Haptics.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"

namespace Platform::Haptics {

namespace {
struct State {
    bool active = true;
    float amplitude = 0.0f;
    double endsAt = 0.0;
    std::vector<HapticCall> calls;
};
State& S() {
    static State state;
    return state;
}
const char* PatternName(HapticPatterns p) {
    switch (p) {
        case HapticPatterns::Selection:
            return "Selection";
        case HapticPatterns::Success:
            return "Success";
        case HapticPatterns::Warning:
            return "Warning";
        case HapticPatterns::Failure:
            return "Failure";
        case HapticPatterns::LightImpact:
            return "LightImpact";
        case HapticPatterns::MediumImpact:
            return "MediumImpact";
        case HapticPatterns::HeavyImpact:
            return "HeavyImpact";
        case HapticPatterns::RigidImpact:
            return "RigidImpact";
        case HapticPatterns::SoftImpact:
            return "SoftImpact";
    }
    return "Unknown";
}
void Record(HapticCall call) {
    Engine::Debug::Log("[Haptics] " + call.what);
    // The move comes after the log line because it may empty the text.
    S().calls.push_back(std::move(call));
}
}  // namespace

void Haptics::SetHapticsActive(bool active) {
    S().active = active;
    // Stop does not look at the active flag, so it still ends and records a running haptic after
    // the flag is cleared.
    if (!active) Stop();
}
bool Haptics::hapticsActive() {
    return S().active;
}

void Haptics::PlayPreset(HapticPatterns pattern) {
    if (!S().active) return;
    // A preset is a short tap.
    S().amplitude = 1.0f;
    S().endsAt = Engine::Time::unscaledTimeAsDouble() + 0.1;
    Record({std::string("preset ") + PatternName(pattern), 1.0f, 1.0f, 0.1f});
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
    if (!S().active) return;
    amplitude = Engine::Mathf::Clamp01(amplitude);
    frequency = Engine::Mathf::Clamp01(frequency);
    // A negative duration becomes 0: the call is recorded, but its end time is already reached and
    // nothing plays. With 2 seconds at time 10, endsAt is 12 and IsPlaying turns false at 12.
    duration = std::max(0.0f, duration);
    S().amplitude = amplitude;
    S().endsAt = Engine::Time::unscaledTimeAsDouble() + duration;
    Record({"constant", amplitude, frequency, duration});
}

void Haptics::UpdateContinuousAmplitude(float amplitude) {
    // The end time stays as it was. An amplitude of 0 ends the haptic, since IsPlaying needs more
    // than 0.
    if (IsPlaying()) S().amplitude = Engine::Mathf::Clamp01(amplitude);
}

bool Haptics::IsPlaying() {
    return S().amplitude > 0.0f && Engine::Time::unscaledTimeAsDouble() < S().endsAt;
}

float Haptics::CurrentAmplitude() {
    return IsPlaying() ? S().amplitude : 0.0f;
}

void Haptics::Stop() {
    // Read before the fields are cleared, or the answer would be false every time and no stop
    // would be recorded.
    bool wasPlaying = IsPlaying();
    S().amplitude = 0.0f;
    S().endsAt = 0.0;
    if (wasPlaying) Record({"stop"});
}

const std::vector<HapticCall>& Haptics::Calls() {
    return S().calls;
}

void Haptics::Reset() {
    S() = State();
}

}  // namespace Platform::Haptics
