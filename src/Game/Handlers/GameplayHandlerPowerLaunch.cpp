// GameplayHandler: the power launch (the master slingshot). From the second engine tier the
// slingshot screen offers a video that brings a power bar for one flight; its boost when the plane
// is let go raises the launch speed by up to a fifth.

#include <algorithm>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "Game/qmr/PowerBar.h"
#include "Game/qmr/UIPop.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Handlers {

namespace {

bool PowerLaunchEnabled() {
    return Core::Config::ABConfigsHandler::slingshotConfig.enablePowerLaunch;
}

}  // namespace

// Maps boost 1 to 2 onto a factor of 1 to 1.2 and holds it flat outside that range: 1.5 gives 1.1,
// and 3 gives the same 1.2 as 2. The negated comparison also sends NaN to 1, which leaves the
// launch speed as it was.
float GameplayHandler::PowerLaunchFactor(float boost) {
    if (!(boost >= 1.0f)) return 1.0f;
    // 0.20000005 is 1.2f - 1 in single precision: a full bar gives exactly 1.2f.
    return 1.0f + 0.20000005f * std::min(boost - 1.0f, 1.0f);
}

bool GameplayHandler::PowerLaunchOffered() const {
    // Without a registered bar template the video would have nothing to bring, so the offer stays
    // away whatever the tier.
    if (!PowerLaunchEnabled() || !Engine::Templates::IsRegistered(canvasPowerbar.name())) return false;
    return CurrentEngineTier() > 1;
}

void GameplayHandler::TogglePowerLaunchOffer(bool show) {
    auto* group = masterSlingshotCanvasGroup.get();
    if (group == nullptr) return;
    // A fade still running from an earlier call would keep writing alpha over the value set below.
    Engine::Tweening::Tweens::Kill(group);
    // Input switches at once in both directions; only the appearance is gradual, so the offer can
    // be pressed while it is still fading in.
    group->SetInteractable(show);
    group->SetBlocksRaycasts(show);
    if (show)
        Engine::Tweening::Tweens::Fade(group, 1.0f, PowerLaunchOfferFadeSeconds).SetLink(group->gameObject());
    else
        group->SetAlpha(0.0f);
}

void GameplayHandler::OnPressedMasterSlingshot() {
    // Checked again at the press, before any video is shown, so the player does not watch one that
    // cannot bring a bar.
    if (!PowerLaunchEnabled() || !Engine::Templates::IsRegistered(canvasPowerbar.name())) {
        TogglePowerLaunchOffer(false);
        return;
    }
    // The video ends at some later time, possibly after this handler is gone. The reference then
    // yields null and the callback does nothing.
    Engine::Ref<GameplayHandler> self(this);
    Utils::LiveOps::LiveOpsReports::ShowRewardedVideo("MasterSlingshot", [self] {
        if (GameplayHandler* handler = self.get()) handler->ActivatePowerLaunch();
    });
}

void GameplayHandler::ActivatePowerLaunch() {
    Engine::Transform* parent = uiCanvas.get();
    Engine::GameObject* go = objectResolver != nullptr
                                 ? objectResolver->Instantiate(canvasPowerbar, parent, false)
                                 : Engine::Templates::Instantiate(canvasPowerbar.name(), parent, false);
    // The true argument includes inactive children in the search. If no bar is found powerBar
    // stays null, and OnAboutToLaunchPlane returns at its first check.
    powerBar = go != nullptr ? go->GetComponentInChildren<qmr::PowerBar>(true) : nullptr;
    if (!powerBar) Engine::Debug::LogWarning("[GameplayHandler] the power bar template has no PowerBar");
    // Bought for this flight: the reload that follows takes it away again.
    TogglePowerLaunchOffer(false);
}

// Runs on the drag handler's about-to-launch event, reads the boost once and uses that one value
// for the effect, the pop text and the launch speed. With no bar it returns early and the minimum
// launch speed is left alone.
void GameplayHandler::OnAboutToLaunchPlane() {
    qmr::PowerBar* bar = powerBar.get();
    if (bar == nullptr || !PowerLaunchEnabled()) return;
    const float boost = bar->boost_amount;
    PlaneVehicle* vehicle = plane.get();
    Models::PlaneModels::PlaneModel* model = vehicle != nullptr ? vehicle->GetPlaneModel() : nullptr;
    Engine::Rigidbody* body = model != nullptr ? model->mainRigidbody.get() : nullptr;
    // The threshold decides only whether the take-off effect shows. A weaker boost still reaches
    // the pop text and the speed factor below.
    if (boost >= qmr::PowerBar::GetFxMinThreshold() && body != nullptr &&
        Engine::Templates::IsRegistered(onPowerTakeOff.name()))
        InstantiateAndDestroyAfterSeconds(onPowerTakeOff, body->position(), Engine::Quaternion::identity(),
                                          body->transform(), 2.0f);
    if (auto* pop = uiPop.get()) pop->PopBasedOnAmount(boost, bar);
    if (auto* drag = planeDragHandler.get()) drag->UpdateMinLaunchSpeedWithPowerBar(PowerLaunchFactor(boost));
    Engine::Debug::Log("[GameplayHandler] power launch at boost " + std::to_string(boost));
}

}  // namespace Game::Handlers
