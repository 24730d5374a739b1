#pragma once
// FpsCounter: the frame rate over the last FrameMemorySize frames. Ready once it has seen more
// than that many frames.

#include <deque>

namespace Game::Features::PerformanceMonitor {

class FpsCounter {
public:
    static constexpr int FrameMemorySize = 120;

    /// Adds one frame's duration (seconds). A frame of no time (a paused or repeated frame) says
    /// nothing about the rate and is skipped rather than counted as infinitely fast.
    void Update(float frameTime);
    void Reset();

    bool IsReady() const { return _ready; }
    float CurrentFps() const { return _currentFps; }

private:
    std::deque<float> _times;
    double _sum = 0.0;
    bool _ready = false;
    float _currentFps = 0.0f;
};

}  // namespace Game::Features::PerformanceMonitor
