/*
 * Pushes the boot settings into engine-wide state in two passes: the application settings when the
 * bootstrapper wakes, the graphics choice once the A/B records are filled. The applied values are
 * static, so they can be read without a component and outlive it.
 */
#include "Game/Core/Startup/GameStartupSettings.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/Screen.h"

namespace Game::Core::Startup {

namespace {
bool LowQualityRequested() {
    return Config::ABConfigsHandler::oGOptimizationConfig.enabled_lowquality;
}
}  // namespace

void GameStartupSettings::ApplyApplicationSettings() {
    Engine::Application::SetTargetFrameRate(targetFrameRate);
    Engine::QualitySettings::vSyncCount = vSyncCount;
    Engine::Screen::SetSleepTimeout(sleepTimeout);
}

bool GameStartupSettings::ApplyGraphicsSettings() {
    // Both conditions are needed. When either fails, the name of an earlier switch stays in place
    // and is not cleared.
    if (!LowQualityRequested() || lowQualityPipelineAsset.empty()) return false;
    _activePipelineAsset = lowQualityPipelineAsset;
    Engine::Debug::Log("[GameStartupSettings] render pipeline: " + lowQualityPipelineAsset);
    return true;
}

int GameStartupSettings::appliedVSyncCount() {
    return Engine::QualitySettings::vSyncCount;
}

int GameStartupSettings::appliedSleepTimeout() {
    return Engine::Screen::sleepTimeout();
}

// Static state would otherwise carry over from one run to the next within the same process.
void GameStartupSettings::ResetApplied() {
    Engine::QualitySettings::vSyncCount = 1;
    Engine::Screen::SetSleepTimeout(Engine::Screen::SystemSetting);
    _activePipelineAsset.clear();
}

}  // namespace Game::Core::Startup
