#include "Game/Core/Startup/GameStartupSettings.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"

namespace Game::Core::Startup {

namespace {
bool LowQualityRequested() {
    return Config::ABConfigsHandler::oGOptimizationConfig.enabled_lowquality;
}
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
