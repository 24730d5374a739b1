// GameplayHandler: the crash triggers, the crash sequence and planting the flag pole.

#include <algorithm>
#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/Collectibles/ICollectibleManager.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/Objects/Others/BestDistanceWall.h"
#include "Game/Objects/Others/FlagPole.h"
#include "Game/Signals/CrashDistanceSignal.h"
#include "Game/Signals/CrashPanelRequestedSignal.h"
#include "Game/Signals/FlagPoleCreatedSignal.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/UI/Canvases/DoubleIncomeCanvas.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/Utils/Others/Utils.h"
#include "Game/qmr/CurrencyCatalog.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Handlers {

using Engine::Vector3;
using Halvorn::SignalHub::SignalHub;
using PhysicsMode = Features::PlaneFlight::PlaneVehicle::PhysicsMode;

// Splits the crash triggers into two sets. When off, a plain collision ends the flight in
// OnPlaneCollided; when on, collisions are ignored and the lost-wing, grounded and slowed-down
// handlers decide instead. Water and the safe limits end the flight in both cases.
bool GameplayHandler::ControlPlaneAfterColliding() const {
    return Core::Config::ABConfigsHandler::controlPlaneAfterCollidingConfig.isEnabled;
}

// Contacts before the plane has left the launch platform don't count, and a plane that is already
// down can hit things again without restarting the sequence.
void GameplayHandler::OnPlaneCollided(const Engine::Collision& collision) {
    if (!planeLeftLaunchPlatform || planeCrashed || planeReachedFinishLine || ControlPlaneAfterColliding())
        return;
    const Engine::GameObject* other = collision.gameObject;
    // Touching an object on the character layer is no crash. A collision without a game object
    // isn't filtered here and does count as one.
    if (other != nullptr && other->layer() == Features::PlaneFlight::Seams::Layers::CHARACTER()) return;
    StartCrashSequence();
}

void GameplayHandler::OnPlaneEnteredWater(PlaneVehicle* vehicle) {
    if (vehicle != plane.get()) return;
    // Set before the planeCrashed check below on purpose: a plane that crashed on land and then
    // slides into the water still raises the flag, which ends the wait for rest in
    // CrashSequenceRoutine. The flag also limits the camera release to the first entry.
    if (!planeCrashedOnWater) {
        planeCrashedOnWater = true;
        if (auto* cameras = gameplayCameraController.get()) cameras->ClearFlyModeCameraFollow();
    }
    if (planeCrashed || planeReachedFinishLine) return;
    StartCrashSequence();
}

// Leaves planeCrashedOnWater as it is, so unless OnPlaneEnteredWater has set it, the sequence
// still waits for the plane to slow down.
void GameplayHandler::OnStoppedOnWater() {
    if (planeCrashed || planeReachedFinishLine) return;
    StartCrashSequence();
}

void GameplayHandler::OnPlaneExceedsLimits() {
    // Raised even when the crash is already running: it ends the wait for rest and makes
    // FlagPolePosition skip the ground search.
    planeCrashedOnLimits = true;
    if (planeCrashed || planeReachedFinishLine) return;
    StartCrashSequence();
}

// The three triggers of the control-after-colliding variant also respect a reached finish line,
// so a plane past it never gets a crash sequence beside the finish sequence.
void GameplayHandler::OnLostLastRealWing(PlaneVehicle* vehicle) {
    if (vehicle != plane.get() || !ControlPlaneAfterColliding() || planeCrashed || planeReachedFinishLine)
        return;
    StartCrashSequence();
}

void GameplayHandler::OnBecameGrounded(PlaneVehicle* vehicle) {
    if (vehicle != plane.get() || !ControlPlaneAfterColliding() || planeCrashed || planeReachedFinishLine)
        return;
    auto* flight = vehicle->planeController.get();
    // Touching the ground ends the flight only when fewer than two real wings are left and the
    // flight controller is still active. A plane with two real wings may roll on until
    // OnSlowedDownWhileGrounded ends its run.
    if (!vehicle->HasLessThanTwoRealWings() || flight == nullptr || !flight->isActiveAndEnabled()) return;
    StartCrashSequence();
}

void GameplayHandler::OnSlowedDownWhileGrounded(PlaneVehicle* vehicle) {
    if (vehicle != plane.get() || !ControlPlaneAfterColliding() || planeCrashed || planeReachedFinishLine)
        return;
    StartCrashSequence();
}

// Every trigger ends up here. The old routine is stopped before its pole and coins are removed, so
// it can't go on using or adding to them during the cleanup.
void GameplayHandler::StartCrashSequence() {
    StopRoutine(onCrashedRoutine);
    // A restarted sequence starts clean: no second pole or pile beside the first.
    if (Engine::GameObject* pole = flagPole.get()) Engine::Object::Destroy(pole);
    // Until PlantFlagPole assigns a new pole, readers of this reference find none rather than the
    // destroyed one.
    flagPole = nullptr;
    for (auto& coin : currencyObjectsReferenceList)
        if (Objects::CurrencyObject* c = coin.get()) Engine::Object::Destroy(c->gameObject());
    currencyObjectsReferenceList.clear();
    ++_crashSequenceStarts;
    onCrashedRoutine = StartRoutine(CrashSequenceRoutine());
}

// Runs from impact to after-crash panel: halt the plane, wait for rest, plant the pole, save and
// celebrate a record, pay out the coins. Nearly every step outlasts a frame, so objects held by
// reference are mostly fetched again after a wait. The early exits leave _crashSequenceFinished
// unset, and BeginChoice then refuses any choice.
Engine::Routine GameplayHandler::CrashSequenceRoutine() {
    // Comes before the null check so that the triggers turn away further events even when there is
    // no plane to handle.
    planeCrashed = true;
    PlaneVehicle* vehicle = plane.get();
    if (vehicle == nullptr) co_return;
    vehicle->SetPhysicsMode(PhysicsMode::Crashed);
    vehicle->TryToToggleBladesSpin(false);
    EjectPilot();
    if (auto* flight = vehicle->planeController.get()) flight->gameObject()->SetActive(false);
    vehicle->flyingSound.FadeOutAndDestroy(0.5f);
    SignalHub::Get<Signals::PlaneCrashedSignal>().Dispatch();
    Engine::Debug::Log("[GameplayHandler] crashed at " + std::to_string(GetFlightDistance()) + " m");

    // Wait for the plane to come to rest, for a limited time.
    Models::PlaneModels::PlaneModel* model = vehicle->GetPlaneModel();
    // The body whose speed decides when the pole is planted: the pilot's once he is ejected,
    // otherwise the model's main one. With neither, the wait is skipped.
    Engine::Rigidbody* tracked = PilotEjected()     ? rootMRB.get()
                                 : model != nullptr ? model->mainRigidbody.get()
                                                    : nullptr;
    const float deadline = Engine::Time::time() + StopWaitLimitSeconds;
    // Water and limits are tested on every pass because their handlers can raise the flags while
    // this loop is waiting. A body that never drops to PlantFlagPoleSpeed is cut off by the
    // deadline.
    while (!planeCrashedOnLimits && !planeCrashedOnWater && tracked != nullptr &&
           tracked->velocity().magnitude() > PlantFlagPoleSpeed) {
        if (Engine::Time::time() >= deadline) {
            Engine::Debug::Log("[GameplayHandler] the crashed plane did not come to rest within " +
                               std::to_string(static_cast<int>(StopWaitLimitSeconds)) +
                               " s; planting the pole");
            break;
        }
        co_await Engine::NextFrame{};
        // The plane can disappear during the frame just waited. The sequence then ends with no
        // pole, payout or panel.
        vehicle = plane.get();
        if (vehicle == nullptr) co_return;
    }

    PlantFlagPole(FlagPolePosition(PlaneForwardmostPoint()));
    Engine::GameObject* pole = flagPole.get();
    // Copied once and used for the label, the confetti and the coins, so they share one spot even
    // if the pole goes away later.
    const Vector3 polePosition = pole != nullptr ? pole->transform()->position() : PlaneForwardmostPoint();
    ToggleFloatingUseRocketButton(false);
    // The label's own x scale becomes the final size of the new-record sign; 1 stands in when
    // there is no label.
    float labelScale = 1.0f;
    if (auto* label = distanceCounterLabel.get()) {
        label->followEnabled = false;
        labelScale = label->transform()->localScale().x;
        auto* component = pole != nullptr ? pole->GetComponent<Objects::Others::FlagPole>() : nullptr;
        Engine::Transform* point =
            component != nullptr ? component->distanceCounterLabelPoint.get() : nullptr;
        // Without a label point the text hangs 4 units above the pole's foot: a pole at height 3
        // puts it at height 7.
        label->transform()->SetPosition(point != nullptr ? point->position()
                                                         : polePosition + Vector3{0.0f, 4.0f, 0.0f});
    }
    if (auto* cameras = gameplayCameraController.get(); cameras != nullptr && pole != nullptr) {
        cameras->SetCurrentCameraDamping(1.0f, 1.0f, 1.0f);
        cameras->SetCurrentCameraFollow(pole->transform());
    }

    // Read before the long waits, so the best distance and the last progress are filed under the
    // same level.
    const std::string path = ActiveScenePath();
    // A replay from the hangar shows the pole for 1.5 seconds and reloads. It stores no record or
    // progress, pays no coins and sends no distance signal.
    if (persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar()) {
        co_await Engine::WaitForSeconds{1.5f};
        ReloadActiveScene();
        co_return;
    }

    co_await Engine::WaitForSeconds{1.0f};
    // Distance and progress are sampled once here, so the record, the panel and the signal report
    // the same numbers. The distance is in whole metres.
    const int d = GetFlightDistance();
    const float progress = GetProgressPercentage();
    // Strictly less: with a best of 250, a flight of 250 m is no record and one of 251 m is.
    // Without a data manager there is never a record.
    if (persistentDataManager != nullptr && persistentDataManager->GetLevelCurrentBestDistance(path) < d) {
        // Stored before any animation: a scene change during the celebration keeps it.
        persistentDataManager->SetLevelCurrentBestDistance(static_cast<float>(d), path, progress);
        newRecord = true;
        // The wall fades out at its old place, is moved while invisible and fades in again, so the
        // jump isn't seen.
        if (auto* wall = bestDistanceWall.get()) wall->FadeTo(0.0f, 0.5f);
        // Kept as a reference, not a bare pointer, because the sign has to be looked up again
        // after several waits and may be gone by then.
        Engine::Ref<Engine::GameObject> recordLabel = ShowNewRecordLabel(pole, labelScale);
        if (Engine::Templates::IsRegistered(newRecordConfettiExplosionParticleSystemTemplate.name()))
            InstantiateAndDestroyAfterSeconds(newRecordConfettiExplosionParticleSystemTemplate, polePosition,
                                              Engine::Quaternion::identity(), nullptr, 3.0f);
        PlaySound("Victory1");
        PlaySound("Explosion3", 3.0f);
        Engine::Debug::Log("[GameplayHandler] new best distance " + std::to_string(d) + " m");
        co_await Engine::WaitForSeconds{1.5f};
        // The deformer bends the wall every frame while it moves, so it lands on the new ground.
        if (auto* wall = bestDistanceWall.get()) wall->SetAlwaysChanging(true);
        co_await Engine::NextFrame{};
        PlaceBestDistanceWall();
        if (auto* wall = bestDistanceWall.get()) co_await wall->FadeTo(1.0f, 0.5f).WaitForCompletion();
        if (auto* wall = bestDistanceWall.get()) wall->SetAlwaysChanging(false);
        co_await Engine::WaitForSeconds{0.25f};
        if (Engine::GameObject* sign = recordLabel.get())
            co_await Engine::Tweening::Tweens::Scale(sign->transform(), 0.0f, 0.5f)
                .SetEase(Engine::Tweening::Ease::InBack)
                .SetLink(sign)
                .WaitForCompletion();
    }
    co_await IncomeMultiplierDisplayRoutine();

    // Pickups are added before the gate step, so the gates act on them too: 300 for distance and
    // 20 picked up go in as a single 320.
    Engine::BigInteger amount = GetCurrencyAmountToAddAtCurrentDistance();
    if (collectibleManager != nullptr) amount += collectibleManager->CollectedCoinAmount();
    amount = ApplyGateMultiplicator(amount, gateCountMultiplicator);
    crashPayout = amount;

    // Stopped before the payout is written, so the running distance can't replace the amount on
    // the same label.
    StopRoutine(updateDistanceCounterLabelDistanceRoutine);
    // The coin outline's inline icon; a catalogue without it leaves the plain first icon.
    const int coinIcon = currencyCatalog != nullptr ? currencyCatalog->GetTmpIconIndex(
                                                          qmr::CurrencyCatalog::CurrencyType::CoinsOutline, 0)
                                                    : 0;
    ShowLabelAmount(amount, std::max(coinIcon, 0));
    ToggleAllCurrencyCounters(true);
    PlaySound("Collect2");
    // The list is emptied for the first batch only. ExtraCoinsRoutine spreads its batch without
    // clearing, so the first pile stays listed for the flight to the counter.
    currencyObjectsReferenceList.clear();
    co_await SpreadCoinsRoutine(amount, polePosition, polePosition + Vector3{0.0f, 10.0f, 0.0f});
    co_await Engine::WaitForSeconds{0.5f};

    // The older end panel's offers (the double-coins strip) hear the payout first.
    if (!Core::Config::ABConfigsHandler::uIConfig.enabledEndPanelV2)
        SignalHub::Get<Signals::CrashPanelRequestedSignal>().Dispatch(amount);
    if (auto* panel = afterCrashPanel.get()) {
        panel->Show(amount, d, newRecord, gateCountMultiplicator);
        // The pole's label would peek out beside the card's ribbon; the payout shows it again.
        if (auto* label = distanceCounterLabel.get()) label->Hide();
    }
    // Only a sequence that gets this far adds its metres; a replay from the hangar has already
    // left.
    Wing_AddRunMeters(static_cast<float>(d));
    // Stored after every completed crash, record or not, unlike the best distance above.
    if (persistentDataManager != nullptr) persistentDataManager->SetLastFlightProgress(progress, path);
    SignalHub::Get<Signals::CrashDistanceSignal>().Dispatch(Engine::BigInteger(d), progress, newRecord);
    // Opens BeginChoice. Set last, so no doubling or multiplying can start while the first coins
    // are still being spread; nothing waits between showing the panel and this line.
    _crashSequenceFinished = true;
    Engine::Debug::Log("[GameplayHandler] after-crash panel: " + std::to_string(d) + " m, " +
                       amount.ToString() + " coins");
}

// Hangs the sign on the pole's new-record point and grows it from nothing to the given scale
// within a second. Returns null when the template or the point is missing, and the celebration
// goes on without a sign; the caller shrinks it later.
Engine::GameObject* GameplayHandler::ShowNewRecordLabel(Engine::GameObject* pole, float scale) {
    if (newRecordLabelTemplate.name().empty() ||
        !Engine::Templates::IsRegistered(newRecordLabelTemplate.name()))
        return nullptr;
    auto* component = pole != nullptr ? pole->GetComponent<Objects::Others::FlagPole>() : nullptr;
    Engine::Transform* point = component != nullptr ? component->newRecordLabelPoint.get() : nullptr;
    if (point == nullptr) {
        Engine::Debug::LogWarning("[GameplayHandler] the flag pole has no new-record point: no sign");
        return nullptr;
    }
    Engine::GameObject* label = Engine::Templates::Instantiate(newRecordLabelTemplate.name(), point, false);
    if (label == nullptr) return nullptr;
    label->transform()->SetLocalPosition(Vector3::zero());
    label->transform()->SetLocalScale(Vector3::zero());
    Engine::Tweening::Tweens::Scale(label->transform(), scale, 1.0f)
        .SetEase(Engine::Tweening::Ease::OutElastic)
        .SetLink(label);
    return label;
}

// Fades the multiplier in, moves it to the upgrade button and hides it. The crash sequence waits
// for it before working out the payout. Without an upgrades manager it shows a multiplier of 1 and
// keeps the icon as it is.
Engine::Routine GameplayHandler::IncomeMultiplierDisplayRoutine() {
    PlaySound("Popup1");
    auto* group = incomeMultiplierSequenceCanvasGroup.get();
    if (group == nullptr) co_return;
    const float multiplier =
        upgradesManager != nullptr ? upgradesManager->GetCurrentIncomeMultiplier() : 1.0f;
    if (auto* icon = incomeMultiplierIcon.get(); icon != nullptr && upgradesManager != nullptr)
        UI::Canvases::DoubleIncomeCanvas::SetIncomeSprite(icon,
                                                          upgradesManager->GetCurrentIncomeUpgradeSprite());
    if (auto* text = incomeMultiplierText.get())
        text->SetText(UI::Canvases::DoubleIncomeCanvas::MultiplierText(multiplier));
    Engine::GameObject* go = group->gameObject();
    go->SetActive(true);
    // Made transparent before the first wait, so the group doesn't flash up at full strength ahead
    // of the fade.
    group->SetAlpha(0.0f);
    co_await Engine::Tweening::Tweens::Fade(group, 1.0f, 0.25f).SetLink(go).WaitForCompletion();
    if (Engine::Transform* point = incomeUpgradeButtonBackgroundWindowMovePoint.get()) {
        // The group may have been destroyed during the fade, which would leave the object pointer
        // taken above stale.
        if (!incomeMultiplierSequenceCanvasGroup) co_return;
        // Once parented to the point, a local move to zero ends exactly on it. Scale and move run
        // side by side for the same half second, so waiting for the move covers both.
        go->transform()->SetParent(point, true);
        Engine::Tweening::Tweens::Scale(go->transform(), 1.0f, 0.5f).SetLink(go);
        co_await Engine::Tweening::Tweens::LocalMove(go->transform(), Vector3::zero(), 0.5f)
            .SetEase(Engine::Tweening::Ease::InBack)
            .SetLink(go)
            .WaitForCompletion();
    }
    if (auto* still = incomeMultiplierSequenceCanvasGroup.get()) still->gameObject()->SetActive(false);
}

// Falls back in steps: the character root when the pilot ejects, then the plane's front, then this
// handler's own position, so callers get a point even without a plane.
Vector3 GameplayHandler::PlaneForwardmostPoint() {
    if (Engine::Transform* root = characterRootM.get(); root != nullptr && PilotEjects())
        return root->position();
    PlaneVehicle* vehicle = plane.get();
    if (vehicle == nullptr) return transform()->position();
    return Objects::Others::FlagPole::PlaneForwardmostPoint(*vehicle);
}

// Drops the given point onto the ground below it, or returns it unchanged when the plane left the
// limits or no ground is found.
Vector3 GameplayHandler::FlagPolePosition(Vector3 q) {
    if (planeCrashedOnLimits) {
        Engine::Debug::Log("[GameplayHandler] out of the safe limits: the flag pole stands at the plane");
        return q;
    }
    // Nothing but the plane under it: the pole stands at the plane, not at the world origin.
    const std::optional<Vector3> ground = Objects::Others::FlagPole::GroundBelow(q);
    if (!ground) {
        Engine::Debug::Log("[GameplayHandler] no ground under the plane: the flag pole stands at the plane");
        return q;
    }
    Engine::Debug::Log("[GameplayHandler] flag pole on the ground");
    return *ground;
}

void GameplayHandler::PlantFlagPole(Vector3 position) {
    Engine::GameObject* pole = nullptr;
    if (!flagPoleTemplate.name().empty() && Engine::Templates::IsRegistered(flagPoleTemplate.name()))
        pole = objectResolver != nullptr
                   ? objectResolver->Instantiate(flagPoleTemplate, transform(), true)
                   : Engine::Templates::Instantiate(flagPoleTemplate.name(), transform(), true);
    // With no usable template a bare object takes the pole's place, so the camera and the coins
    // still have a target.
    if (pole == nullptr) pole = Engine::GameObject::Create("FlagPole", transform());
    pole->SetName("FlagPole");
    pole->transform()->SetPositionAndRotation(position, Engine::Quaternion::identity());
    // Assigned before the signal goes out, so a listener that asks for the pole already finds the
    // new one.
    flagPole = pole;
    if (audioManager != nullptr) audioManager->PlaySound("FlagPoleSpawn", position, 1.2f, false, 1.0f);
    // A pole without the FlagPole component, such as the bare substitute, is not announced.
    if (auto* component = pole->GetComponent<Objects::Others::FlagPole>())
        SignalHub::Get<Signals::FlagPoleCreatedSignal>().Dispatch(component);
}

}  // namespace Game::Handlers
