#pragma once
// GameStartupSettings: the application settings of the boot scene (frame rate, vertical sync,
// screen sleep) and the low-quality render pipeline the optimisation record may ask for.

#include <string>

#include "engine/Core/Behaviour.h"

namespace Game::Core::Startup {

class GameStartupSettings : public Engine::Behaviour {
public:
    int targetFrameRate = 60;
    /// 0 = off.
    int vSyncCount = 0;
    /// -1: the screen never sleeps.
    int sleepTimeout = -1;
    /// Name of the low-quality render pipeline; empty when none is assigned.
    std::string lowQualityPipelineAsset;

    /// Target frame rate, then vertical sync, then the sleep timeout.
    void ApplyApplicationSettings();
    /// Switches to the low-quality pipeline when the optimisation record asks for it and one is
    /// assigned; otherwise leaves the pipeline as it is. True when it switched.
    bool ApplyGraphicsSettings();

    /// What the window now applies (the engine's quality setting and screen sleep timeout).
    static int appliedVSyncCount();
    static int appliedSleepTimeout();
    static const std::string& activePipelineAsset() { return _activePipelineAsset; }
    static void ResetApplied();

private:
    static inline std::string _activePipelineAsset;
};

}  // namespace Game::Core::Startup
