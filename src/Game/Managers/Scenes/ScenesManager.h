#pragma once
// ScenesManager: the scene flow on the managers' object (which survives scene loads, so its
// routines do too). It keeps the regular, VIP and live-event level lists, finds levels by scene
// path and level counter, and changes scenes: a level whose content must first be downloaded is
// handed to the listeners of OnTriedToGoToUnloadedLevel; any other scene loads at once or behind
// the loading bar, which it fills to 45 % while the load holds at its activation gate.
//
// What stays true about scene changes:
// - One change runs at a time. A request made while one runs (a double tap, a transition racing a
//   load) waits and runs after it, the latest request winning; a request for the scene already
//   being loaded is dropped. So the engine never gets two loads of ours at once.
// - A background load held at its gate is always released: the engine cannot cancel a started
//   load and a held one would block every later load, so stopping a change (ResetScene, the
//   manager going away) lets it finish rather than leaving it held.
// - An unknown scene path is logged and the current scene kept; nothing is opened or stopped.
//
// GoToNextLevel completes the finished level: at the end of a universe the slingshot, engine and
// rocket levels start again (and coins and income unless the coin-persistence record keeps
// them), tickets are refilled or added, the counter moves on and the next level loads.

#include <memory>
#include <optional>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Others/Others/GameItemType.h"
#include "Game/Others/Others/PlacementType.h"
#include "engine/Core/AsyncOperation.h"
#include "engine/Core/Event.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
namespace RemoteConfigs {
class IRemoteConfigsManager;
}
namespace UI {
class IUIManager;
}
namespace Universes {
class IUniversesManager;
}
}  // namespace Game::Managers

namespace Game::Managers::Scenes {

class INotificationPermission;

class ScenesManager : public Core::GameBehaviour,
                      public IScenesManager,
                      public Engine::IInjectable,
                      public Engine::IInitializable {
public:
    using GameItemType = Others::Others::GameItemType;
    using PlacementType = Others::Others::PlacementType;

    // Set in the scene.
    LevelList controlABVIPLevelDatasList;
    LevelList universe3ABVIPLevelDatasList;

    /// A level whose content must be downloaded was requested.
    static inline Engine::Event<LevelPtr> OnTriedToGoToUnloadedLevel;
    /// Currency and upgrade changes made here, for the analytics.
    Engine::Event<GameItemType, double, PlacementType> AnalyticsItemTransactionRequested;

    // Injected.
    UI::IUIManager* uiManager = nullptr;
    Universes::IUniversesManager* universesManager = nullptr;
    PersistentDataManager* persistentDataManager = nullptr;
    RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    /// Optional: the platform's notification permission.
    INotificationPermission* notificationPermission = nullptr;

    /// Drops the listeners of the static event (tests).
    static void ResetStaticEvents() { OnTriedToGoToUnloadedLevel.Clear(); }

    void Inject(Engine::Resolver& resolver) override;
    /// Chooses the VIP list, copies the universes' flat list and sets the level flags.
    void Initialize() override;

    // IScenesManager
    const LevelList& DefaultLevelDatasList() const override { return defaultLevelDatasList; }
    const LevelList& CurrentVIPLevelDatasList() const override { return currentVIPLevelDatasList; }
    const LevelList& EventLevelDatasList() const override { return eventLevelDatasList; }
    LevelPtr LevelBeforeEnteringVIPLevelLevelData() const override {
        return levelBeforeEnteringVIPLevelLevelData;
    }
    void SetLevelBeforeEnteringVIPLevelLevelData(LevelPtr level) override {
        levelBeforeEnteringVIPLevelLevelData = std::move(level);
    }
    bool ShouldEnableVIPLevelSelectMenuAfterLoadingLevel() const override {
        return shouldEnableVIPLevelSelectMenuAfterLoadingLevel;
    }
    void SetShouldEnableVIPLevelSelectMenuAfterLoadingLevel(bool value) override {
        shouldEnableVIPLevelSelectMenuAfterLoadingLevel = value;
    }
    bool IsEvent() const override { return isEvent; }
    void ResetScene() override;
    std::string GetActiveScenePath() const override;
    void AddEventSceneData(LevelPtr eventLevelData) override;
    void GoToScene(std::string_view sceneNameOrPath, bool useLoadingScreen) override;
    int GetActiveSceneLevelIndex() override;
    int GetLevelIndexWithLevelScenePath(std::string_view levelScenePath) override;
    void GoToLoadedLevel(LevelPtr levelData) override;
    void GoToNextLevel() override;
    void GoToCurrentLevelCounterLevel() override;
    void GoToLevelIndexLevel(int levelIndex) override;
    void GoToLevel(LevelPtr levelData) override;
    int GetLevelIndexWithCurrentLevelCounter() override;
    LevelPtr GetLevelDataWithLevelScenePath(std::string_view levelScenePath) const override;
    LevelPtr GetActiveSceneLevelData() const override;
    LevelPtr GetLevelDataWithLevelCounter(int levelCounter) const override;
    std::string GetActiveLevelID() override;
    bool ActiveSceneIsVIPLevel() const override;
    bool ActiveSceneIsEventLevel() const override;
    void SetTrackScenePerformanceState(bool state) override;

    /// Level index of a counter: the counter modulo the universes' flat list (0 for no levels).
    int GetLevelIndexWithLevelCounter(int levelCounter) const;
    /// A scene change is running (or waiting for its load to activate).
    bool IsChangingScene() const { return _changing; }

    LevelList currentVIPLevelDatasList;
    LevelList defaultLevelDatasList;
    LevelList eventLevelDatasList;
    LevelPtr levelBeforeEnteringVIPLevelLevelData;
    bool shouldEnableVIPLevelSelectMenuAfterLoadingLevel = false;
    bool isEvent = false;

protected:
    void OnDisable() override;

private:
    struct Request {
        std::string path;
        bool useLoadingScreen = false;
    };

    Engine::Routine SceneChangeRoutine(Request request);
    Engine::Routine LoadRoutine(Request request);
    Engine::Routine NotificationPermissionRoutine();
    bool ShouldAskNotificationPermission() const;
    void CompleteUniverse(const std::string& activePath);
    void RefillTickets();
    void Report(GameItemType item, double amount, PlacementType placement);
    void ReleaseHeldLoad();

    Engine::Coroutine _sceneChangeRoutine;
    std::shared_ptr<Engine::AsyncOperation> _heldLoad;
    std::optional<Request> _current;
    std::optional<Request> _queued;
    bool _changing = false;
    bool _progressWindowOpen = false;
};

}  // namespace Game::Managers::Scenes
