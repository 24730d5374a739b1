#pragma once
// PlaneRocketsBehavior: the rocket boost. A press of the rocket button (or a speed ring) pushes the
// plane along its nose for a time that grows with the rocket upgrade level while its rockets burn;
// when the last running boost is over the rockets detach and tumble away, and the forward speed
// may be eased back down to what it was (plus half the height lost during the boost).
//
// Boosts overlap cleanly: each pushes for its own full time, and the flames, the sound and the
// camera's boost look end with the last of them.
//
// Units: metres per second, world space; seconds of game time.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Halvorn/AudioFramework/AudioHandle.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Di/Lifecycle.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::UI::Buttons::UseRocketButton {
class UseRocketButton;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

class PlaneRocketsBehavior final : public Engine::Clonable<PlaneRocketsBehavior, Core::GameBehaviour>,
                                   public Core::IEventSubscriberDeclarator,
                                   public Engine::IInjectable {
public:
    Engine::Ref<Halvorn::AudioFramework::AudioManager> audioManager;
    /// Not owned; from the container. Without it the rockets read as locked (level -1).
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    /// Its own plane; found in the parents when not set.
    Engine::Ref<PlaneVehicle> plane;
    /// Forward speed when the boost began (at least 50), and the main body's height then.
    float savedPreBoostForwardSpeed = 0.0f;
    float savedPreBoostY = 0.0f;

    /// The rockets start (true) or stop (false) burning.
    static inline Engine::Event<bool> onToggledRockets;
    /// A boost begins, with its duration in seconds.
    static inline Engine::Event<PlaneRocketsBehavior*, float> onAboutToStartRocketsBoostTimer;
    static inline Engine::Event<> onFinishedRocketBoostTimer;
    static inline Engine::Event<> onSpawnedRockets;

    /// 1.5 + 0.5 x the current level's rocket level (1 s while locked).
    float GetRocketsBoostSeconds() const;
    float GetBasicBoostSeconds() const { return 1.0f; }
    /// Every mount shows the rocket of the current level; with the flag, the puff and the sounds.
    void SpawnRockets(bool activateOnSpawnParticleSystem);
    void SpawnTempRockets(bool activateOnSpawnParticleSystem);
    void DespawnTempRockets();
    /// Starts a boost (what the rocket button's press does).
    void StartBoost();
    /// Boosts currently pushing.
    int activeBoosts() const { return _activeBoosts; }

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void OnUseRocketPressed(UI::Buttons::UseRocketButton::UseRocketButton* button);
    void OnUpgradedRocket() { SpawnRockets(true); }
    void OnEngineTierPlaneReplaced(PlaneVehicle* oldPlane, PlaneVehicle* newPlane);
    void Push();
    void RocketsOff();
    void PlaySpawnSounds();
    Halvorn::AudioFramework::AudioHandle PlayPropulsion();
    Engine::Routine BoostRoutine();
    Engine::Routine SpeedDecayRoutine(float duration);

    int _activeBoosts = 0;
    std::vector<Halvorn::AudioFramework::AudioHandle> _propulsionSounds;
    std::vector<Halvorn::AudioFramework::AudioHandle> _tempPropulsionSounds;
    Engine::Coroutine _decay;
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
