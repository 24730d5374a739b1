#pragma once
// PerformanceMonitor: rates how well the device keeps up in flight (High, Medium, Low against the
// target frame rate) from a rolling frame rate. Nothing registers or activates it, so in the game
// it never samples; its configuration is still read with the others at start-up.

#include <memory>

#include "Game/Core/GameStates/GameState.h"
#include "Game/Features/PerformanceMonitor/Config/PerformanceMonitorConfig.h"
#include "Game/Features/PerformanceMonitor/FpsCounter.h"
#include "Game/Features/PerformanceMonitor/PerformanceRating.h"

namespace Game::Features::PerformanceMonitor {

class PerformanceMonitor {
public:
    explicit PerformanceMonitor(std::shared_ptr<const Config::PerformanceMonitorConfig> config);

    /// The rating of a frame rate against a target frame rate (a negative target rates Low).
    static PerformanceRating RateFps(float fps, float targetFrameRate,
                                     const Config::PerformanceMonitorConfig& config);

    /// One frame: unscaledDeltaTime and the real time since start-up. Does nothing while inactive.
    void Tick(float unscaledDeltaTime, float realtimeSinceStartup, float targetFrameRate);
    void OnGameStateChanged(Core::GameStates::GameState state);
    void OnApplicationFocusChanged(bool focused);
    void OnApplicationPauseChanged(bool paused);

    void SetActive(bool active) { _isActive = active; }
    bool IsReady() const { return _isReady; }
    PerformanceRating CurrentRating() const { return _currentRating; }
    const FpsCounter& counter() const { return _fpsCounter; }

private:
    void UpdateRating(float realtimeSinceStartup, float targetFrameRate);

    std::shared_ptr<const Config::PerformanceMonitorConfig> _config;
    FpsCounter _fpsCounter;
    Core::GameStates::GameState _state{};
    float _lastSwitchRatingTime = 0.0f;
    bool _appWasUnfocused = false;
    bool _skipFrame = true;
    bool _isActive = false;
    bool _isReady = false;
    PerformanceRating _currentRating = PerformanceRating::High;
};

}  // namespace Game::Features::PerformanceMonitor
