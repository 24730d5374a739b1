/*
 * Measures the average frame rate once the level prewarm has finished. The finished event starts a
 * routine that adds up one rate per frame while it moves the progress bar, then stores the average
 * and announces it. The UI manager is optional: without it the sampling runs the same, only with
 * no bar.
 */
#include "Game/Others/Others/AverageFPSDetector.h"

#include <cmath>
#include <limits>
#include <string>

#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"

namespace Game::Others::Others {

using Halvorn::Utility::LogWrapper::GameLog;

void AverageFPSDetector::Inject(Engine::Resolver& resolver) {
    uiManager = resolver.Resolve<Managers::UI::IUIManager>();
}

void AverageFPSDetector::OnEnable() {
    GameBehaviour::OnEnable();
    Handlers::LevelPrewarmHandler::onPrewarmLevelFinished.Subscribe(
        this, &AverageFPSDetector::OnPrewarmLevelFinished);
}

void AverageFPSDetector::OnDisable() {
    Handlers::LevelPrewarmHandler::onPrewarmLevelFinished.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

int AverageFPSDetector::GetCurrentFPS() {
    float dt = Engine::Time::unscaledDeltaTime();
    // No length, no rate: 1/0 would read as the largest integer.
    if (!(dt > 0.0f)) return 0;
    float fps = 1.0f / dt;
    // Converting a float beyond the int range is undefined, so very short frames are capped: 1e-10
    // s would give 1e10, above the limit of about 2.1e9.
    if (!(fps < static_cast<float>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return static_cast<int>(fps);
}

int AverageFPSDetector::GetCurrentAverageFPS() const {
    if (!(fpsSumsCounter > 0.0f)) return 0;
    // This is the mean of whole per-frame rates, cut to an integer: frames at 60 and 31 give 91 /
    // 2 = 45.
    return static_cast<int>(fpsSum / fpsSumsCounter);
}

void AverageFPSDetector::RecordCurrentFrameFPS() {
    // GetCurrentFPS() returns 0 for such a frame, and counting that would pull the average down.
    if (!(Engine::Time::unscaledDeltaTime() > 0.0f)) return;
    fpsSum += static_cast<float>(GetCurrentFPS());
    fpsSumsCounter += 1.0f;
}

void AverageFPSDetector::LogFPS() const {
    Engine::Debug::Log(std::string(81, '-'));
    Engine::Debug::Log("Current FPS: " + std::to_string(GetCurrentFPS()));
    Engine::Debug::Log("Current Average FPS: " + std::to_string(GetCurrentAverageFPS()));
}

void AverageFPSDetector::OnPrewarmLevelFinished() {
    StartRoutine(SampleRoutine());
}

Engine::Routine AverageFPSDetector::SampleRoutine() {
    if (uiManager != nullptr) uiManager->ToggleProgressBarWindow(true);
    float elapsed = 0.0f;
    while (elapsed < kSampleSeconds) {
        // Fills the last quarter of the bar: 0.25 s into the sample gives 0.75 + 0.125 = 0.875.
        if (uiManager != nullptr)
            uiManager->TryToSetProgressBarPercentage(0.75f + 0.25f * elapsed / kSampleSeconds);
        RecordCurrentFrameFPS();
        LogFPS();
        elapsed += Engine::Time::deltaTime();
        co_await WaitOneFrameRoutine();
    }
    if (uiManager != nullptr) uiManager->ToggleProgressBarWindow(false);
    float average = static_cast<float>(GetCurrentAverageFPS());
    // Stored before the event goes out, because OnDetectedLowFPSActionDoer reads this value in its
    // handler and not the argument.
    LastRecordedAverageFPS = average;
    onRecordFPSFinished.Invoke(average);
}

}  // namespace Game::Others::Others
