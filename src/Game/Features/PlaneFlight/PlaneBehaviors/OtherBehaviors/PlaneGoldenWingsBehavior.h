#pragma once
// PlaneGoldenWingsBehavior: the golden-wings boost. A press turns the wings golden and lifts the
// plane for a time that grows with the golden-wings level: each physics step the main body gets
// forceDirection x force x dt as a velocity change (an acceleration whatever the plane's mass).
// After an upgrade was bought the wings show off their gold for a moment.

#include <memory>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Vector3.h"
#include "engine/Rendering/Material.h"

namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::UI::Buttons::Others {
class UseGoldenWingsButton;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

class PlaneGoldenWingsBehavior final : public Engine::Clonable<PlaneGoldenWingsBehavior, Core::GameBehaviour>,
                                       public Core::IEventSubscriberDeclarator,
                                       public Engine::IInjectable {
public:
    /// Not owned; from the container. Without it the boost reads as locked (level -1).
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    /// Its own plane; found in the parents when not set.
    Engine::Ref<PlaneVehicle> plane;
    std::shared_ptr<Engine::Material> goldenWingsMaterial;
    /// Direction and relative size of the lift, world axes.
    Engine::Vector3 forceDirection{0.0f, 1.0f, 0.1f};
    /// The lift is being applied.
    bool isRunning = false;

    /// A boost starts, with its duration in seconds.
    static inline Engine::Event<float> OnAboutToStart;
    static inline Engine::Event<> OnFinished;

    /// baseTime + timePerLevel x the current level's golden-wings level.
    float GetBoostTime() const;
    /// Golden wings on or back to their own materials.
    void SetState(bool golden);
    /// Starts a boost (what the golden-wings button's press does).
    void StartBoost();
    /// Lift pushes currently running.
    int activeLifts() const { return _activeLifts; }

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void OnPressed(UI::Buttons::Others::UseGoldenWingsButton*) { StartBoost(); }
    void OnUpgraded();
    void Lift();
    Engine::Routine BoostRoutine();
    Engine::Routine ShowcaseRoutine();
    std::string ClimbRate() const;

    int _activeLifts = 0;
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
