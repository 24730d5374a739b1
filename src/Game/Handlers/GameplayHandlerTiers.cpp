// GameplayHandler: the engine and slingshot tier-upgrade shows that replace the plane or the
// ropes when a bought level crosses into the next tier.

#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Others/Others/SlingshotConnection.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "Game/Signals/EngineTierPlaneReplacedSignal.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Game/Signals/SlingshotTierUpgradedSignal.h"
#include "Game/Signals/UpgradeWithoutSetupSignal.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Halvorn/AudioFramework/AudioHandle.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Handlers {

using Features::GameplayCamera::CameraMode;
using Halvorn::SignalHub::SignalHub;

// Handles a bought level by either playing a tier show or dispatching UpgradeWithoutSetupSignal.
// The two shows share one frame: their signal goes out with true, the interface is hidden, the
// parts are swapped after a charge-up, a caption is shown, and then the interface returns and the
// signal goes out with false. During a running show, a drag or a flight the call returns early, so
// neither a show nor the signal follows. Upgrade types other than engine and slingshot are
// ignored.
void GameplayHandler::OnUpgradeLevelChanged(UpgradeType type) {
    if (_tierSequenceRunning || _inDragMode || _launched) return;
    switch (type) {
        case UpgradeType::Engine:
            if (ShouldSetupNewPlane())
                StartRoutine(EngineTierSequenceRoutine());
            else
                SignalHub::Get<Signals::UpgradeWithoutSetupSignal>().Dispatch(UpgradeType::Engine);
            break;
        case UpgradeType::Slingshot:
            if (ShouldSetupNewSlingshotConnections())
                StartRoutine(SlingshotTierSequenceRoutine());
            else
                SignalHub::Get<Signals::UpgradeWithoutSetupSignal>().Dispatch(UpgradeType::Slingshot);
            break;
        default:
            break;
    }
}

void GameplayHandler::HideInterfaceForTierSequence() {
    // Raised before anything is hidden, so a level change that arrives during the show is dropped
    // by OnUpgradeLevelChanged and cannot start a second one.
    _tierSequenceRunning = true;
    if (auto* button = tapToFlyButton.get()) button->gameObject()->SetActive(false);
    // Zero alpha only makes the group invisible; input has to be switched off separately or its
    // buttons would still take taps.
    if (auto* hud = HUDCanvasGroup.get()) {
        hud->SetAlpha(0.0f);
        hud->SetInteractable(false);
        hud->SetBlocksRaycasts(false);
    }
    if (auto* panel = upgradesPanel.get()) panel->Close();
    ToggleAllCurrencyCounters(false);
    ToggleBuyRocketButton(false);
    ToggleUpgradeHint(false);
}

void GameplayHandler::RestoreInterfaceAfterTierSequence() {
    // The upgrade screen as it was, without announcing it again; a hangar replay keeps the panel
    // closed as it was at the set-up.
    ShowUpgradeModeInterface(false);
    // Lowered last, so a level change raised while the interface is being restored is still
    // ignored.
    _tierSequenceRunning = false;
}

// Runs for about 5.5 seconds. The replacement plane is built early but kept inactive, so old and
// new exist side by side until the charge-up ends and one is exchanged for the other.
Engine::Routine GameplayHandler::EngineTierSequenceRoutine() {
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().Dispatch(true);
    HideInterfaceForTierSequence();
    co_await Engine::WaitForSeconds{0.5f};

    // CreatePlane works on the plane field, so the outgoing plane needs its own reference to be
    // destroyed later.
    Engine::Ref<PlaneVehicle> old = plane;
    CreatePlane();
    PlaneVehicle* created = plane.get();
    // Sent while the old plane still exists, so subscribers can move from one to the other. Either
    // pointer may be null, and the old one should not be kept, since its object is destroyed 1.75
    // seconds later.
    SignalHub::Get<Signals::EngineTierPlaneReplacedSignal>().Dispatch(old.get(), created);
    if (created != nullptr) created->gameObject()->SetActive(false);
    // Declared outside the check so that it outlives the waits and can be stopped at the reveal;
    // without an audio manager it stays default-constructed.
    Halvorn::AudioFramework::AudioHandle charge;
    if (audioManager != nullptr)
        charge = {audioManager, audioManager->PlaySound("TierUpgradeCharge", 1.0f, true)};
    co_await Engine::WaitForSeconds{0.25f};
    if (auto* cameras = gameplayCameraController.get())
        cameras->SwitchToCameraMode(CameraMode::EngineTierUpgrade, engineTierUpgradeVirtualCamera.get());
    co_await Engine::WaitForSeconds{1.5f};

    charge.Stop();
    // The reference is resolved again after the waits, because the object may have gone in the
    // meantime.
    if (PlaneVehicle* previous = old.get()) Engine::Object::Destroy(previous->gameObject());
    if (created != nullptr) created->gameObject()->SetActive(true);
    // The ropes are made again only now, with the old plane given up and the new one active.
    CreateSlingshotConnections(false);
    PlaySound("Victory1");
    PlaySound("Explosion3", 3.0f);
    co_await Engine::WaitForSeconds{0.75f};

    // Stays empty without a manager or a current tier template; the lookup below then uses the
    // prefix alone.
    std::string key;
    if (upgradesManager != nullptr)
        if (auto tier = upgradesManager->GetCurrentEngineTierUpgradeDataTemplate()) key = tier->onUnlockedKey;
    Engine::Debug::Log("Engine Tier Upgrade Localization Key: " + key);
    if (auto* text = tierUpgradeText.get()) {
        text->SetText(Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText(
            "Engine.Upgrade." + key));
        text->gameObject()->SetActive(true);
    }
    PlaySound("Popup1");
    co_await Engine::WaitForSeconds{1.5f};
    if (auto* text = tierUpgradeText.get()) text->gameObject()->SetActive(false);
    if (auto* cameras = gameplayCameraController.get()) cameras->SwitchToCameraMode(CameraMode::Upgrade);
    co_await Engine::WaitForSeconds{1.0f};

    RestoreInterfaceAfterTierSequence();
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().Dispatch(false);
}

// Follows the engine show's pattern over about 5.25 seconds, but keeps the plane: it is faded for
// the duration and only the ropes are replaced.
Engine::Routine GameplayHandler::SlingshotTierSequenceRoutine() {
    SignalHub::Get<Signals::SlingshotTierUpgradedSignal>().Dispatch(true);
    HideInterfaceForTierSequence();
    co_await Engine::WaitForSeconds{0.25f};
    if (auto* cameras = gameplayCameraController.get())
        cameras->SwitchToCameraMode(CameraMode::SlingshotTierUpgrade);
    // The 0.5 fade fits within the 0.75 second wait, so it is over before the charge sound starts.
    if (PlaneVehicle* vehicle = plane.get()) vehicle->ToggleFade(false, 0.5f);
    co_await Engine::WaitForSeconds{0.75f};
    Halvorn::AudioFramework::AudioHandle charge;
    if (audioManager != nullptr)
        charge = {audioManager, audioManager->PlaySound("TierUpgradeCharge", 1.0f, true)};
    co_await Engine::WaitForSeconds{1.0f};

    charge.Stop();
    CreateSlingshotConnections(true);
    PlaySound("Victory1");
    PlaySound("Explosion3", 3.0f);
    co_await Engine::WaitForSeconds{0.75f};

    if (auto* text = tierUpgradeText.get()) {
        std::string name;
        // Read after CreateSlingshotConnections, so the caption names the new ropes rather than
        // the replaced ones.
        if (auto* rope = rightSlingshotConnection.get()) name = rope->slingshotName;
        std::string caption = Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText(
            "Slingshot.Upgrade." + name);
        int level = persistentDataManager != nullptr ? persistentDataManager->SlingshotLevel() : 0;
        int tier = upgradesManager != nullptr ? upgradesManager->GetUpgradeTierAtLevel(level) : 0;
        // Integer division adds a counter for every full 20 tiers: tier 19 gets no suffix, 20 to
        // 39 get "(2)" and 40 gets "(3)". A missing manager gives tier 0 and so no suffix.
        if (tier >= 20) caption += " (" + std::to_string(tier / 20 + 1) + ")";
        text->SetText(caption);
        text->gameObject()->SetActive(true);
    }
    PlaySound("Popup1");
    co_await Engine::WaitForSeconds{1.5f};
    if (auto* text = tierUpgradeText.get()) text->gameObject()->SetActive(false);
    if (auto* cameras = gameplayCameraController.get()) cameras->SwitchToCameraMode(CameraMode::Upgrade);
    // Undoes the earlier fade while the camera returns; the one-second wait lets both play out
    // before the interface reappears.
    if (PlaneVehicle* vehicle = plane.get()) vehicle->ToggleFade(true, 0.5f);
    co_await Engine::WaitForSeconds{1.0f};

    RestoreInterfaceAfterTierSequence();
    // Comes after the restore, so subscribers already find the running flag cleared.
    SignalHub::Get<Signals::SlingshotTierUpgradedSignal>().Dispatch(false);
}

}  // namespace Game::Handlers
