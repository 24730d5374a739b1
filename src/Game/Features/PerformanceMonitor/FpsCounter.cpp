/*
 * Averages frame durations over a sliding window and inverts the mean; a running sum spares adding
 * up the window each frame.
 */
#include "Game/Features/PerformanceMonitor/FpsCounter.h"

#include <cmath>

namespace Game::Features::PerformanceMonitor {

void FpsCounter::Update(float frameTime) {
    // The negated comparison also rejects NaN, which would otherwise spoil the sum until Reset.
    if (!(frameTime > 0.0f) || !std::isfinite(frameTime)) return;
    _times.push_back(frameTime);
    _sum += frameTime;
    if (static_cast<int>(_times.size()) > FrameMemorySize) {
        _ready = true;
        _sum -= _times.front();
        _times.pop_front();
    }
    double mean = _sum / static_cast<double>(_times.size());
    _currentFps = mean > 0.0 ? static_cast<float>(1.0 / mean) : 0.0f;
}

void FpsCounter::Reset() {
    _times.clear();
    _sum = 0.0;
    _ready = false;
}

}  // namespace Game::Features::PerformanceMonitor
