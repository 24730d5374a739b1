/*
 * Adjusts the pitch of the upgrade camera's rig by adding to its current local x angle, so each
 * adjustment needs a flag that stops it from piling up when the step runs again.
 */
#include "Game/Others/VirtualCamera/BannerABUpgradeModeVirtualCameraTweaker.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Utils/Others/Extensions.h"

namespace Game::Others::VirtualCamera {

void BannerABUpgradeModeVirtualCameraTweaker::UpdateTweak() {
    // The banner variant is off in this game: the step always asks for "off".
    ApplyBannerTweak(false);
    Engine::Transform* t = upgradeModeVirtualCamera ? upgradeModeVirtualCamera->rigTransform() : nullptr;
    if (t == nullptr) return;
    if (!Core::Config::ABConfigsHandler::navigationBarConfig.enabled || _navigationBarPitchApplied) return;
    // Set only once a rig was found and the bar is enabled, so an earlier run without either
    // leaves the pitch for a later one.
    _navigationBarPitchApplied = true;
    Utils::Others::Extensions::SetLocalEulerAnglesX(t, t->localEulerAngles().x + NAVIGATION_BAR_PITCH);
}

void BannerABUpgradeModeVirtualCameraTweaker::ApplyBannerTweak(bool on) {
    // While isTweaked is false, a request for "off" stops here and leaves the angle alone.
    if (on == isTweaked) return;
    isTweaked = on;
    Engine::Transform* t = upgradeModeVirtualCamera ? upgradeModeVirtualCamera->rigTransform() : nullptr;
    if (t == nullptr) return;
    float delta = on ? LOCAL_EULER_ANGLES_X_TWEAK_VALUE_VARIANCE : -LOCAL_EULER_ANGLES_X_TWEAK_VALUE_VARIANCE;
    Utils::Others::Extensions::SetLocalEulerAnglesX(t, t->localEulerAngles().x + delta);
}

}  // namespace Game::Others::VirtualCamera
