/*
 * Turns frame times into a performance rating. While the monitor is active, Tick feeds the counter
 * and, once the counter is ready, compares its rate with the target; a different rating is
 * accepted only after the cooldown. Focus and pause events mark the next tick to be dropped, and
 * entering flight restarts the counter.
 */
#include "Game/Features/PerformanceMonitor/PerformanceMonitor.h"

#include "engine/Math/Mathf.h"

namespace Game::Features::PerformanceMonitor {

// A null config becomes a default one, so later code can dereference _config without a check.
PerformanceMonitor::PerformanceMonitor(std::shared_ptr<const Config::PerformanceMonitorConfig> config)
    : _config(config ? std::move(config) : std::make_shared<const Config::PerformanceMonitorConfig>()) {}

PerformanceRating PerformanceMonitor::RateFps(float fps, float targetFrameRate,
                                              const Config::PerformanceMonitorConfig& config) {
    // A zero target gives ratio 0 instead of a division by zero; 45 fps against 60 gives 0.75.
    float ratio = Engine::Mathf::Clamp01(targetFrameRate != 0.0f ? fps / targetFrameRate : 0.0f);
    // Frame times arrive as floats: a rate right at a threshold (1/30 s frames against 60) must
    // not fall under it by their rounding.
    ratio += 1e-5f;
    if (ratio >= config.HighRatingFpsThreshold) return PerformanceRating::High;
    if (ratio >= config.MediumRatingFpsThreshold) return PerformanceRating::Medium;
    return PerformanceRating::Low;
}

void PerformanceMonitor::Tick(float unscaledDeltaTime, float realtimeSinceStartup, float targetFrameRate) {
    if (!_isActive) return;
    // The first tick after activation or a return to the app may span a long gap, so it stays out
    // of the average.
    if (_skipFrame) {
        _skipFrame = false;
        _appWasUnfocused = false;
        return;
    }
    // Read before this frame is added, so rating starts on the tick after the counter becomes
    // ready.
    _isReady = _fpsCounter.IsReady();
    _fpsCounter.Update(unscaledDeltaTime);
    if (_isReady) UpdateRating(realtimeSinceStartup, targetFrameRate);
}

void PerformanceMonitor::UpdateRating(float now, float targetFrameRate) {
    PerformanceRating rating = RateFps(_fpsCounter.CurrentFps(), targetFrameRate, *_config);
    if (rating == _currentRating) return;
    // With a cooldown of 5, a switch at 10 s blocks the next until 15 s.
    if (now - _lastSwitchRatingTime < _config->SwitchRatingsMinCooldown) return;
    _lastSwitchRatingTime = now;
    _currentRating = rating;
    // The settings of a rating change nothing yet.
    if (_state == Core::GameStates::GameState::InFlight) (void)_config->GetPerformanceSettings(rating);
}

void PerformanceMonitor::OnGameStateChanged(Core::GameStates::GameState state) {
    _state = state;
    if (state == Core::GameStates::GameState::InFlight) {
        // The flight is measured from its own frames; the current rating and cooldown carry over.
        _fpsCounter.Reset();
        _isReady = false;
    }
}

void PerformanceMonitor::OnApplicationFocusChanged(bool focused) {
    if (!focused)
        _appWasUnfocused = true;
    else
        _skipFrame = true;
}

void PerformanceMonitor::OnApplicationPauseChanged(bool paused) {
    if (paused) {
        // If focus was lost first, its return requests the skip instead.
        if (!_appWasUnfocused) _skipFrame = true;
    } else if (_appWasUnfocused) {
        _appWasUnfocused = false;
    }
}

}  // namespace Game::Features::PerformanceMonitor
