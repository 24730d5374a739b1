/*
 * Runs timed lifts on the plane's main body and switches its wing material to match. A button
 * press starts BoostRoutine, which only keeps time and raises _activeLifts; FixedUpdate reads that
 * counter and applies the force. The last boost to end turns the wings back. A bought upgrade
 * cancels running boosts and plays a short showcase instead.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneGoldenWingsBehavior.h"

#include <cstdio>
#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneBodySetup.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/UI/Buttons/Others/BuyGoldenWingsButton.h"
#include "Game/UI/Buttons/Others/UseGoldenWingsButton.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

using Core::Config::ABConfigsHandler;
using Managers::Upgrades::UpgradeType;

void PlaneGoldenWingsBehavior::Inject(Engine::Resolver& resolver) {
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

void PlaneGoldenWingsBehavior::Awake() {
    if (!plane) plane = PlaneBodySetup::OwnPlane(*this);
}

void PlaneGoldenWingsBehavior::SubscribeToEvents() {
    UI::Buttons::Others::UseGoldenWingsButton::onPressed.Subscribe(this,
                                                                   &PlaneGoldenWingsBehavior::OnPressed);
    UI::Buttons::Others::BuyGoldenWingsButton::onUpgradedGoldenWings.Subscribe(
        this, &PlaneGoldenWingsBehavior::OnUpgraded);
}

void PlaneGoldenWingsBehavior::UnsubscribeFromEvents() {
    UI::Buttons::Others::UseGoldenWingsButton::onPressed.Unsubscribe(this);
    UI::Buttons::Others::BuyGoldenWingsButton::onUpgradedGoldenWings.Unsubscribe(this);
}

void PlaneGoldenWingsBehavior::OnCloned(const Engine::CloneMap& map) {
    map.Remap(plane);
}

namespace {

// A number for the log lines, to one decimal.
std::string OneDecimal(float value) {
    // snprintf is given the buffer size, so a very long number is cut short instead of running
    // past the array.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

std::string PlaneGoldenWingsBehavior::ClimbRate() const {
    // The plane's upward speed: the log line a run is checked by shows the lift took hold.
    Engine::Rigidbody* body = PlaneBodySetup::MainBody(plane.get());
    return OneDecimal(body != nullptr ? body->velocity().y : 0.0f);
}

float PlaneGoldenWingsBehavior::GetBoostTime() const {
    const auto& config = ABConfigsHandler::goldenWingsConfig;
    // Level -1 makes the result shorter than baseTime. With a baseTime of 2 and a timePerLevel of
    // 0.5, level 3 gives 3.5 s and a missing manager gives 1.5 s.
    int level = upgradesManager != nullptr
                    ? upgradesManager->GetCurrentLevelUpgradeLevel(UpgradeType::GoldenWings)
                    : -1;
    return config.baseTime + config.timePerLevel * static_cast<float>(level);
}

void PlaneGoldenWingsBehavior::SetState(bool golden) {
    Models::PlaneModels::PlaneModel* model = plane ? plane->GetPlaneModel() : nullptr;
    if (model == nullptr) return;
    // Asking for gold without a material changes nothing, whereas turning gold off needs no
    // material and goes straight to the model's reset.
    if (golden && goldenWingsMaterial)
        model->ActivateGoldenWings(goldenWingsMaterial);
    else if (!golden)
        model->ResetGoldenWings();
}

void PlaneGoldenWingsBehavior::StartBoost() {
    // The check comes before the routine is created, so a press on an inactive behaviour raises no
    // event and leaves the counter alone.
    if (!isActiveAndEnabled()) return;
    StartRoutine(BoostRoutine());
}

Engine::Routine PlaneGoldenWingsBehavior::BoostRoutine() {
    float seconds = GetBoostTime();
    OnAboutToStart.Invoke(seconds);
    // One lift in every physics step from the press until this boost's time is over; a second
    // press lifts alongside for its own full time.
    isRunning = true;
    // The counter lets presses overlap: two of them take it from 1 to 2, the first to finish
    // brings it back to 1 with the wings still golden, and the second brings it to 0 and switches
    // them off.
    ++_activeLifts;
    SetState(true);
    Engine::Debug::Log("[GoldenWings] golden wings for " + OneDecimal(seconds) + " s, climbing at " +
                       ClimbRate() + " m/s");
    co_await Engine::WaitForSeconds(seconds);
    _activeLifts = Engine::Mathf::Max(_activeLifts - 1, 0);
    if (_activeLifts == 0) {
        isRunning = false;
        SetState(false);
        Engine::Debug::Log("[GoldenWings] golden wings off, climbing at " + ClimbRate() + " m/s");
    }
    // Raised at the end of each boost that runs its full time, even while another one is still
    // lifting.
    OnFinished.Invoke();
}

void PlaneGoldenWingsBehavior::FixedUpdate() {
    // Two overlapping boosts push twice in the same step, so their lift adds up.
    for (int i = 0; i < _activeLifts; ++i) Lift();
}

void PlaneGoldenWingsBehavior::Lift() {
    Engine::Rigidbody* body = PlaneBodySetup::MainBody(plane.get());
    if (body == nullptr) return;
    float force = ABConfigsHandler::goldenWingsConfig.force;
    // The direction is not normalised, so its length scales the lift. With a force of 10 and a
    // step of 0.02 s, the default direction adds 0.2 m/s upwards and 0.02 m/s along world z per
    // step.
    body->AddForce(forceDirection * (force * Engine::Time::fixedDeltaTime()),
                   Engine::ForceMode::VelocityChange);
}

void PlaneGoldenWingsBehavior::OnUpgraded() {
    SetState(false);
    StopAllCoroutines();
    // Stopped routines never reach their own decrement, so the counter has to be cleared by hand
    // or FixedUpdate would go on lifting without end.
    _activeLifts = 0;
    isRunning = false;
    StartRoutine(ShowcaseRoutine());
}

Engine::Routine PlaneGoldenWingsBehavior::ShowcaseRoutine() {
    SetState(true);
    co_await Engine::WaitForSeconds(1.25f);
    SetState(false);
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
