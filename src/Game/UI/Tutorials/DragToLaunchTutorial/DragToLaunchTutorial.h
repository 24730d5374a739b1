#pragma once
// DragToLaunchTutorial: while the plane waits on the slingshot (the Launch state), shows after a
// delay a hand that slides down from the plane. Touching the plane, going back to the upgrades or
// opening the tickets shop hides it; the plane returning to its place or the shop closing in the
// Launch state schedules it again with the full delay. The first state change that finds the
// tutorial no longer allowed (by default: the first attempt of the game is over) drops every
// listener for good. A service of the run, registered only when its configuration is on.

#include <optional>
#include <vector>

#include "Game/Core/GameStates/GameState.h"
#include "Game/UI/Tutorials/SignalListeners.h"
#include "UI/Popups/Tutorials/TutorialDragToLaunchPopup.h"
#include "engine/Core/CancellationToken.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Task.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class Resolver;
class Rigidbody;
}  // namespace Engine
namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}
namespace Game::UI::Tutorials::Config {
struct LaunchTutorialConfig;
}

namespace Game::UI::Tutorials::DragToLaunchTutorial {

class DragToLaunchTutorial : public Engine::IInitializable, public Engine::IDisposable {
public:
    /// The wait on the first attempt of the game, whatever the configuration says.
    static constexpr float FirstAttemptDelaySeconds = 1.0f;

    explicit DragToLaunchTutorial(Engine::Resolver& resolver);
    DragToLaunchTutorial(Managers::PersistentDataManager* persistentData,
                         Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs,
                         Halvorn::UIFramework::UIFrame* uiFrame);
    ~DragToLaunchTutorial() override;

    void Initialize() override;
    void Dispose() override;

    /// Enabled, and the first attempt of the game or ShowDragTutorialAfterFirstLaunch.
    bool CanShowTutorial() const;
    bool IsListening() const { return _listening; }
    bool isLaunchState() const { return _isLaunchState; }
    bool IsShowPending() const { return _delayCts.has_value(); }

    void OnGameStateChanged(Core::GameStates::GameState previous, Core::GameStates::GameState next);
    void OnBackToUpgradesPressed();
    void OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* plane);
    void OnOutOfTicketsScreenVisibilityChanged(bool visible);
    void OnDraggingPlane();
    void OnResetPlane();

private:
    const Config::LaunchTutorialConfig* ConfigRecord() const;
    void Schedule();
    void Hide();
    void CancelPending();
    Engine::Task<> ShowAfterDelay(float seconds, Engine::CancellationToken token);
    void RemoveListeners();

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;

    bool _listening = false;
    bool _isLaunchState = false;
    std::optional<Engine::CancellationTokenSource> _delayCts;
    Engine::Ref<Engine::Rigidbody> _planeBody;
    bool _areTutorialPropertiesSet = false;
    std::shared_ptr<::UI::Popups::Tutorials::TutorialDragToLaunchPopupProperties> _tutorialProperties;
    std::vector<Engine::Subscription> _subscriptions;
    SignalListeners _signalListeners;
};

}  // namespace Game::UI::Tutorials::DragToLaunchTutorial
