#include "Game/Core/Startup/GameStartupSettings.h"

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"

namespace Game::Core::Startup {

namespace {
/// The optimisation record's enabled_lowquality; false until the A/B records are in the game.
bool LowQualityRequested() { return false; }
}  // namespace

void GameStartupSettings::ApplyApplicationSettings() {
    Engine::Application::SetTargetFrameRate(targetFrameRate);
    _appliedVSyncCount = vSyncCount;
    _appliedSleepTimeout = sleepTimeout;
}

bool GameStartupSettings::ApplyGraphicsSettings() {
    if (!LowQualityRequested() || lowQualityPipelineAsset.empty()) return false;
    _activePipelineAsset = lowQualityPipelineAsset;
    Engine::Debug::Log("[GameStartupSettings] render pipeline: " + lowQualityPipelineAsset);
    return true;
}

void GameStartupSettings::ResetApplied() {
    _appliedVSyncCount = 0;
    _appliedSleepTimeout = 0;
    _activePipelineAsset.clear();
}

}  // namespace Game::Core::Startup
