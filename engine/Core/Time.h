#pragma once
// Game time, driven only by the frame loop from the real frame duration the runner feeds it.
// Nothing here reads the system clock. Inside a fixed step, time() and deltaTime() report the
// fixed clock (fixedTime, fixedDeltaTime), as a developer of a mainstream engine expects.

namespace Engine {

class Time {
public:
    /// Scaled seconds since start (the fixed clock inside a fixed step).
    static float time();
    static double timeAsDouble();
    /// Scaled seconds of this frame, at most maximumDeltaTime * timeScale (fixed step inside one).
    static float deltaTime();
    /// Real seconds since start, as fed by the runner.
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    /// Real seconds since start; same clock as unscaledTime in this engine.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();

    static float timeScale();
    /// Negative values are clamped to 0.
    static void SetTimeScale(float scale);

    static float fixedDeltaTime();
    /// Values below 0.0001 s are refused with a warning.
    static void SetFixedDeltaTime(float seconds);
    /// Scaled time the fixed clock has reached: inside a step, the time the step starts at.
    static float fixedTime();
    static double fixedTimeAsDouble();
    /// Real seconds a fixed step stands for at the current timeScale.
    static float fixedUnscaledDeltaTime();

    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    /// Frames completed so far (0 during the first frame).
    static int frameCount();
    static bool inFixedTimeStep();

    /// Back to the state before the first frame (tests).
    static void Reset();

private:
    friend class FrameLoop;
    static void BeginFrame(double realDelta);
    static bool ConsumeFixedStep();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame();
};

}  // namespace Engine
