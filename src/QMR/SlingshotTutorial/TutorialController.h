#pragma once
// TutorialController: guides a new player through the first attempts on the first level. The first
// load of the process starts the first flight by itself (a tap on tap-to-fly) and shows the pull
// gesture on the slingshot; later loads force two phases of card upgrades by spotlighting the
// slingshot card, the engine card and tap-to-fly in turn, after topping up the coins those
// upgrades need; a joystick hand follows a launch. Off unless the A/B record TutorialConfig is on
// and the level counter is 0; the progress lives in the save game's tutorial flags, so once passed
// a step never comes back.
//
// One per level scene; every timed step is a routine of this component, so none outlives the scene.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"

#include <vector>

namespace Engine {
class Camera;
}
namespace Game::Core::GameStates {
class IGameStateMachine;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}
namespace Game::Handlers {
class GameplayHandler;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Analytics {
class MyAnalyticsManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace QMR::IsolateUI {
class IsolateUIController;
}

namespace QMR::SlingshotTutorial {

class TutorialController : public Game::Core::GameBehaviour,
                           public Engine::IInjectable,
                           public Game::Core::IEventSubscriberDeclarator {
public:
    static constexpr float FirstFlightDelaySeconds = 1.0f;
    static constexpr float ForcedUpgradesStartSeconds = 0.25f;
    static constexpr float BetweenSpotlightsSeconds = 5.5f;
    static constexpr int CoinsTargetBeforePhase1 = 200;
    static constexpr int CoinsTargetAfterPhase1 = 125;

    // services
    Game::Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Game::Managers::PersistentDataManager* persistentDataManager = nullptr;
    Game::Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Game::Managers::Analytics::MyAnalyticsManager* analyticsManager = nullptr;
    /// The first flight's tap waits for the upgrade screen (none: taps at once).
    Game::Core::GameStates::IGameStateMachine* gameStateMachine = nullptr;

    // scene
    Engine::Ref<Engine::GameObject> rampIndexObj;
    Engine::Ref<Engine::GameObject> dragHandGesture;
    Engine::Ref<Engine::GameObject> joystickHandGesture0;
    Engine::Ref<Engine::GameObject> joystickHandGesture1;
    Engine::Ref<Engine::Transform> finishLine;
    Engine::Ref<IsolateUI::IsolateUIController> isolateUIController;
    Engine::Ref<Game::Handlers::GameplayHandler> gameplayHandler;
    Engine::Ref<Engine::GameObject> backButton;
    Engine::Ref<Engine::GameObject> slingshotCard;
    Engine::Ref<Engine::GameObject> planeCard;
    Engine::Ref<Engine::GameObject> tapToFlyButton;

    // per scene load
    Engine::Ref<Game::Features::PlaneFlight::PlaneVehicle> plane;
    bool planeLaunched = false;
    bool toDrag = false;

    /// True until the first tutorial level scene of the process has run its start-up.
    static inline bool onAppOpen = true;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    bool isTutorial() const;
    bool isTutorialInstantUpgrade() const;
    Engine::GameObject* joystickHandGesture() const;
    /// Brings the coins up to the phase's target (logged, saved, reported); nothing at or above it.
    void TopUpCoins();
    /// Shows (after 1 s unscaled) or hides (at once) the ramp indicator and the pull hand.
    void ToggleSlingshotGuide(bool show);

    void OnDragPlaneModeStarted();
    void OnBackToUpgradesPressed();
    void OnAboutToLaunchPlane();
    void OnPlaneCreated(Game::Features::PlaneFlight::PlaneVehicle* vehicle);
    void OnPlaneCrashed();

protected:
    void Start() override;

private:
    Engine::Routine AutomaticFirstFlightRoutine();
    Engine::Routine ForcedUpgradesRoutine();
    enum class SpotlightStep { SlingshotCard, PlaneCard, TapToFly };
    /// Spotlights the step's object until the step is done (a level above noted, or the drag mode).
    Engine::Routine SpotlightUntil(SpotlightStep step, int noted);
    bool SpotlightStepDone(SpotlightStep step, int noted) const;
    Engine::Routine JoystickHandRoutine();
    bool ShouldStartJoystickHand() const;
    /// The UI camera of the level's interface, or null for a screen-space overlay.
    Engine::Camera* UICanvasCamera() const;
    int SlingshotLevel() const;
    int PlaneLevel() const;

    std::vector<Engine::Subscription> _subscriptions;
    bool _subscribed = false;
};

}  // namespace QMR::SlingshotTutorial
