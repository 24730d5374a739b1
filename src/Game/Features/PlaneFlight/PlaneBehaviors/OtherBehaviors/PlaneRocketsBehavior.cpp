/*
 * Mounts rockets on the plane and runs overlapping timed boosts. StartBoost records the starting
 * speed and height and raises _activeBoosts, FixedUpdate pushes once per counted boost, and
 * BoostRoutine lowers the counter when its time is up. The last boost to end puts out the flames
 * and sounds and, if configured, starts SpeedDecayRoutine, which a new boost cancels. Temporary
 * rockets come and go through separate events and keep their own sound list, so ending a boost
 * does not silence them.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneRocketsBehavior.h"

#include <sstream>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneBodySetup.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/Rocket.h"
#include "Game/Objects/Others/RocketsGroup.h"
#include "Game/Objects/Others/RocketsGroupTemp.h"
#include "Game/Signals/EngineTierPlaneReplacedSignal.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "Game/qmr/GravityGateEffect.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

using Core::Config::ABConfigsHandler;
using Engine::Rigidbody;
using Engine::Vector3;
using Halvorn::SignalHub::SignalHub;
using Managers::Upgrades::UpgradeType;

void PlaneRocketsBehavior::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

void PlaneRocketsBehavior::Awake() {
    if (!plane) plane = PlaneBodySetup::OwnPlane(*this);
}

void PlaneRocketsBehavior::Start() {
    // Needs the injected manager. The false flag mounts rockets that are already unlocked without
    // the particles and sounds a purchase gets.
    if (upgradesManager != nullptr && upgradesManager->UnlockedRockets()) SpawnRockets(false);
}

void PlaneRocketsBehavior::SubscribeToEvents() {
    UI::Buttons::UseRocketButton::UseRocketButton::onPressed.Subscribe(
        this, &PlaneRocketsBehavior::OnUseRocketPressed);
    UI::Buttons::Others::BuyRocketButton::onUpgradedRocket.Subscribe(this,
                                                                     &PlaneRocketsBehavior::OnUpgradedRocket);
    qmr::GravityGateEffect::onSpawnTempRockets.Subscribe(this, &PlaneRocketsBehavior::SpawnTempRockets);
    qmr::GravityGateEffect::onDespawnTempRockets.Subscribe(this, &PlaneRocketsBehavior::DespawnTempRockets);
    SignalHub::Get<Signals::EngineTierPlaneReplacedSignal>().AddListener(
        this, &PlaneRocketsBehavior::OnEngineTierPlaneReplaced);
}

void PlaneRocketsBehavior::UnsubscribeFromEvents() {
    UI::Buttons::UseRocketButton::UseRocketButton::onPressed.Unsubscribe(this);
    UI::Buttons::Others::BuyRocketButton::onUpgradedRocket.Unsubscribe(this);
    qmr::GravityGateEffect::onSpawnTempRockets.Unsubscribe(this);
    qmr::GravityGateEffect::onDespawnTempRockets.Unsubscribe(this);
    SignalHub::Get<Signals::EngineTierPlaneReplacedSignal>().RemoveListener(
        this, &PlaneRocketsBehavior::OnEngineTierPlaneReplaced);
}

void PlaneRocketsBehavior::OnCloned(const Engine::CloneMap& map) {
    map.Remap(plane);
}

float PlaneRocketsBehavior::GetRocketsBoostSeconds() const {
    int level =
        upgradesManager != nullptr ? upgradesManager->GetCurrentLevelUpgradeLevel(UpgradeType::Rocket) : -1;
    // Level 0 gives 1.5 s and level 3 gives 3 s.
    return 1.5f + 0.5f * static_cast<float>(level);
}

// ---- rockets on the plane ------------------------------------------------------------------------

void PlaneRocketsBehavior::PlaySpawnSounds() {
    if (auto* audio = audioManager.get()) {
        audio->PlaySound("Explosion3", 3.0f, false);
        audio->PlaySound("Victory1", 1.0f, false);
    }
}

Halvorn::AudioFramework::AudioHandle PlaneRocketsBehavior::PlayPropulsion() {
    auto* audio = audioManager.get();
    if (audio == nullptr) return {};
    int32_t id = audio->PlaySound("RocketPropulsion", 1.5f, true);
    // A negative id means there is no sound to control. Callers get an empty handle and check
    // IsValid before storing it.
    if (id < 0) return {};
    Halvorn::AudioFramework::AudioHandle handle(audio, id);
    handle.FadeIn(0.25f);
    return handle;
}

void PlaneRocketsBehavior::SpawnRockets(bool activateOnSpawnParticleSystem) {
    Models::PlaneModels::PlaneModel* model = plane ? plane->GetPlaneModel() : nullptr;
    if (model == nullptr) return;
    // Mounts can be empty entries in the list, so each is checked before use.
    for (const auto& group : model->GetRocketsGroupsList())
        if (group) group->SpawnCurrentRocketUpgradeLevelRocket(activateOnSpawnParticleSystem);
    if (activateOnSpawnParticleSystem) PlaySpawnSounds();
    onSpawnedRockets.Invoke();
}

void PlaneRocketsBehavior::SpawnTempRockets(bool activateOnSpawnParticleSystem) {
    Models::PlaneModels::PlaneModel* model = plane ? plane->GetPlaneModel() : nullptr;
    if (model == nullptr) return;
    const auto& temps = model->GetTempRocketsGroupsList();
    for (const auto& group : temps)
        if (group) group->SpawnRocket(activateOnSpawnParticleSystem);
    if (activateOnSpawnParticleSystem) PlaySpawnSounds();
    // Each call can add one more sound to the list, and a single DespawnTempRockets fades out all
    // of them.
    if (auto handle = PlayPropulsion(); handle.IsValid()) _tempPropulsionSounds.push_back(handle);
    // A second pass, so that fire is switched on only after every group has been told to spawn its
    // rocket.
    for (const auto& group : temps)
        if (group) group->ToggleFireParticleSystem(true);
}

void PlaneRocketsBehavior::DespawnTempRockets() {
    // Sounds are dealt with before the model check, so they fade out even when the plane no longer
    // has a model.
    for (auto& sound : _tempPropulsionSounds)
        if (sound.IsValid()) sound.FadeOutAndDestroy(0.5f);
    _tempPropulsionSounds.clear();
    Models::PlaneModels::PlaneModel* model = plane ? plane->GetPlaneModel() : nullptr;
    if (model == nullptr) return;
    for (const auto& group : model->GetTempRocketsGroupsList())
        if (group) group->ToggleFireParticleSystem(false);
}

void PlaneRocketsBehavior::OnEngineTierPlaneReplaced(PlaneVehicle* oldPlane, PlaneVehicle* newPlane) {
    // The signal reaches every listening behaviour, but only the one on the new plane may act,
    // since it is the one that has to take over the rockets.
    if (newPlane == nullptr || newPlane != plane.get() || oldPlane == nullptr) return;
    auto* oldModel = oldPlane->GetPlaneModel();
    auto* model = newPlane->GetPlaneModel();
    // Rockets carry over only if the old plane had one active and the new one has none, which
    // avoids spawning them a second time.
    if (oldModel != nullptr && model != nullptr && oldModel->HasAnActiveRocket() &&
        !model->HasAnActiveRocket())
        SpawnRockets(false);
}

// ---- the boost -----------------------------------------------------------------------------------

void PlaneRocketsBehavior::OnUseRocketPressed(UI::Buttons::UseRocketButton::UseRocketButton*) {
    StartBoost();
}

void PlaneRocketsBehavior::StartBoost() {
    Rigidbody* body = PlaneBodySetup::MainBody(plane.get());
    if (body == nullptr || !isActiveAndEnabled()) return;
    // Only the first of several overlapping boosts takes the snapshot and lights the flames. If a
    // second press saved the speed again, it would store one already raised by the first boost,
    // and the decay would end too fast.
    if (_activeBoosts == 0) {
        // The decay of an earlier boost must not fight this one.
        StopRoutine(_decay);
        _decay = {};
        // This is speed along the nose, not total speed. A plane moving forward at 30 is stored as
        // 50, so the decay never aims below 50.
        savedPreBoostForwardSpeed =
            Engine::Mathf::Max(Vector3::Dot(body->velocity(), body->transform()->forward()), 50.0f);
        savedPreBoostY = body->position().y;
        if (auto* model = plane->GetPlaneModel())
            for (Objects::Others::Rocket* r : model->GetActiveRocketsList())
                r->ToggleFireParticleSystem(true);
        onToggledRockets.Invoke(true);
    }
    // From here on FixedUpdate pushes for this boost too; the routine started below only measures
    // its time.
    ++_activeBoosts;
    if (auto handle = PlayPropulsion(); handle.IsValid()) _propulsionSounds.push_back(handle);
    StartRoutine(BoostRoutine());
}

Engine::Routine PlaneRocketsBehavior::BoostRoutine() {
    // The duration is read once at the start, so an upgrade bought during the boost does not
    // change it.
    float seconds = GetRocketsBoostSeconds();
    onAboutToStartRocketsBoostTimer.Invoke(this, seconds);
    co_await Engine::WaitForSeconds(seconds);
    // Raised for each boost that ends, before the counter drops, so listeners still see this boost
    // in activeBoosts.
    onFinishedRocketBoostTimer.Invoke();
    _activeBoosts = Engine::Mathf::Max(_activeBoosts - 1, 0);
    // An earlier boost ending leaves flames, sounds and speed to those still running.
    if (_activeBoosts > 0) co_return;
    RocketsOff();
    // The handle is kept so that the next StartBoost can stop the decay.
    if (ABConfigsHandler::rocketConfig.boostDecay) _decay = StartRoutine(SpeedDecayRoutine(0.5f));
}

void PlaneRocketsBehavior::FixedUpdate() {
    for (int i = 0; i < _activeBoosts; ++i) Push();
}

void PlaneRocketsBehavior::Push() {
    Rigidbody* body = PlaneBodySetup::MainBody(plane.get());
    if (body == nullptr) return;
    const auto& config = ABConfigsHandler::rocketConfig;
    Vector3 forward = body->transform()->forward();
    Vector3 force = forward * (config.rocketForce * 7.5f);
    Vector3 v = body->velocity();
    // While the plane is slow, both climbing below 10 and moving forward below 50, buffRocket
    // applies a fifth of the force directly as speed in every step. With a rocketForce of 10 the
    // force is 75, which adds 15 m/s per step; as an acceleration over a 0.02 s step it adds only
    // 1.5 m/s.
    if (config.buffRocket && v.y < 10.0f && Vector3::Dot(v, forward) < 50.0f)
        body->AddForce(force / 5.0f, Engine::ForceMode::VelocityChange);
    else
        body->AddForce(force, Engine::ForceMode::Acceleration);
}

void PlaneRocketsBehavior::RocketsOff() {
    if (auto* model = plane ? plane->GetPlaneModel() : nullptr)
        for (Objects::Others::Rocket* r : model->GetActiveRocketsList()) r->ToggleFireParticleSystem(false);
    // Runs whether or not a model was found, so no propulsion sound outlives the boost.
    for (auto& sound : _propulsionSounds)
        if (sound.IsValid()) sound.FadeOutAndDestroy(0.5f);
    _propulsionSounds.clear();
    onToggledRockets.Invoke(false);
}

Engine::Routine PlaneRocketsBehavior::SpeedDecayRoutine(float duration) {
    Rigidbody* body = PlaneBodySetup::MainBody(plane.get());
    if (body == nullptr) co_return;
    // The body may be destroyed while the routine waits, so the loop fetches it again through this
    // reference after each step instead of keeping the raw pointer.
    Engine::Ref<Rigidbody> bodyRef(body);
    // Height lost since the boost began raises the target, while height gained does not lower it.
    // With 60 saved and a fall from 100 to 80, the target is 60 + 0.5 x 20 = 70.
    float target =
        savedPreBoostForwardSpeed + 0.5f * Engine::Mathf::Max(0.0f, savedPreBoostY - body->position().y);
    // The nose direction and the sideways velocity are taken once. The decay works along this
    // fixed axis even if the plane turns, and each eased step writes the same sideways part back.
    Vector3 f = body->transform()->forward();
    Vector3 v0 = body->velocity();
    Vector3 sideways = v0 - f * Vector3::Dot(v0, f);
    float elapsed = 0.0f;
    while (true) {
        body = bodyRef.get();
        if (body == nullptr) break;
        float dt = Engine::Time::fixedDeltaTime();
        if (elapsed >= duration) {
            Vector3 v = body->velocity();
            // Time is up: the forward part is set exactly to the target, while the current
            // sideways part is kept instead of the one stored at the start.
            body->SetVelocity(f * target + (v - f * Vector3::Dot(v, f)));
            break;
        }
        elapsed += dt;
        float s = Vector3::Dot(body->velocity(), f);
        if (target >= s) break;  // already at or below the target
        // The share of the gap closed grows as time runs out. With 0.5 s, steps of 0.02 s and a
        // drop from 120 to 70, the first step closes 0.02 / 0.481, about 4 percent, giving roughly
        // 117.9. The 0.001 prevents a division by zero when elapsed equals duration, and a
        // negative quotient clamps to 0, leaving the final set to the next pass.
        float eased = s + (target - s) * Engine::Mathf::Clamp01(dt / (duration - elapsed + 0.001f));
        body->SetVelocity(f * eased + sideways);
        std::ostringstream line;
        line << "SLOW SLOW SLOW " << eased << ": " << target
             << " HIGHTBOOST: " << (target - savedPreBoostForwardSpeed);
        Engine::Debug::Log(line.str());
        // Waiting for the physics step keeps the loop in time with the fixedDeltaTime it adds to
        // elapsed.
        co_await Engine::WaitForFixedUpdate{};
    }
    // Every way out of the loop ends here, so _decay no longer refers to a finished routine.
    _decay = {};
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
