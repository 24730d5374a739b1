#pragma once
// AverageFPSDetector: after the level's prewarm, samples the frame rate for half a second while
// the loading bar runs from 0.75 to 1, and publishes the average (process-wide, so a reload that
// skips the prewarm still knows the last one). A frame of no measurable length is not counted.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers::UI {
class IUIManager;
}

namespace Game::Others::Others {

class AverageFPSDetector : public Engine::Clonable<AverageFPSDetector, Core::GameBehaviour>,
                           public Engine::IInjectable {
public:
    static constexpr float kSampleSeconds = 0.5f;

    float fpsSum = 0.0f;
    float fpsSumsCounter = 0.0f;
    Managers::UI::IUIManager* uiManager = nullptr;

    /// 0 until the first sample of the process has finished.
    static inline float LastRecordedAverageFPS = 0.0f;
    static inline Engine::Event<float> onRecordFPSFinished;

    /// Integer part of 1 / the unscaled frame time; 0 for a frame of no length.
    static int GetCurrentFPS();
    int GetCurrentAverageFPS() const;
    /// Counts this frame (a frame of no length is skipped).
    void RecordCurrentFrameFPS();
    void LogFPS() const;

    void Inject(Engine::Resolver& resolver) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPrewarmLevelFinished();
    Engine::Routine SampleRoutine();
};

}  // namespace Game::Others::Others
