/*
 * Keeps one shared clock record and advances it once per frame. BeginFrame adds the real duration
 * to the unscaled clock, and the capped, scaled one to the game clock and the accumulator.
 * ConsumeFixedStep then pays fixed steps out of that accumulator, BeginFixedStep and EndFixedStep
 * bracket a step, and EndFrame counts the frame. The inFixedStep flag switches time and deltaTime
 * between the two clocks.
 */
#include "engine/Core/Time.h"

#include <algorithm>

#include "engine/Core/Debug.h"

namespace Engine {

namespace {

struct TimeState {
    double time = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

TimeState& T() {
    static TimeState state;
    return state;
}

// Absorbs float noise so that a frame of exactly one fixed step runs exactly one step.
constexpr double kStepTolerance = 1e-7;

}  // namespace

float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : static_cast<float>(T().deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return T().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(T().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().unscaledTime);
}
double Time::realtimeSinceStartupAsDouble() {
    return T().unscaledTime;
}

float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = std::max(0.0f, scale);
}

float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds >= 0.0001f)) {
        Debug::LogWarning("Time.fixedDeltaTime must be at least 0.0001 s; value refused");
        return;
    }
    T().fixedDeltaTime = seconds;
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
double Time::fixedTimeAsDouble() {
    return T().fixedTime;
}
float Time::fixedUnscaledDeltaTime() {
    // At scale 0.5 a 0.02 s step stands for 0.04 real seconds; at scale 0 the plain step is
    // returned, which avoids a division by zero.
    return T().timeScale > 0.0f ? T().fixedDeltaTime / T().timeScale : T().fixedDeltaTime;
}

float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    T().maximumDeltaTime = std::max(seconds, T().fixedDeltaTime);
}

int Time::frameCount() {
    return T().frameCount;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

void Time::Reset() {
    T() = TimeState{};
}

void Time::BeginFrame(double realDelta) {
    TimeState& t = T();
    // The negated test also catches NaN, which would otherwise stay in the running sums.
    if (!(realDelta >= 0.0)) realDelta = 0.0;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    // The cap comes before the scale: 0.5 real seconds at the default cap of 1/3 and scale 2 give
    // about 0.667, while unscaledTime still gains the full 0.5.
    t.deltaTime = std::min(realDelta, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.time += t.deltaTime;
    t.accumulator += t.deltaTime;
}

bool Time::ConsumeFixedStep() {
    TimeState& t = T();
    if (t.accumulator + kStepTolerance < t.fixedDeltaTime) return false;
    // The tolerance can admit a step slightly larger than the accumulator, so the remainder is
    // held at 0.
    t.accumulator = std::max(0.0, t.accumulator - t.fixedDeltaTime);
    return true;
}

void Time::BeginFixedStep() {
    T().inFixedStep = true;
}

void Time::EndFixedStep() {
    TimeState& t = T();
    t.inFixedStep = false;
    // Advanced only on leaving the step, so code inside it sees the step's start time: 0, then
    // 0.02.
    t.fixedTime += t.fixedDeltaTime;
}

void Time::EndFrame() {
    ++T().frameCount;
}

}  // namespace Engine
