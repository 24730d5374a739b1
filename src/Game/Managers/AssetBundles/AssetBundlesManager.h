#pragma once
// AssetBundlesManager: moves the player to a level whose content must be downloaded. On the scene
// flow's OnTriedToGoToUnloadedLevel it sends the player to "BridgeScene" behind the loading window,
// releases every content bundle, fetches the level's bundle (through the platform's load routine)
// feeding the window's bar, and hands the level back to the scene flow once the bundle is in. A
// level whose bundle is loaded and current goes straight through the bridge.
//
// Loading never hangs the player on the bridge:
// - a load ends (and loadingAssetBundle clears) whether or not the bundle came;
// - when the platform gives up (its failed-request limit, the player refusing mobile data, or a
//   pack that delivers a bundle of another name), the window closes and a message says the level
//   could not be downloaded; closing it tries the whole download again;
// - a second request while one switch runs is dropped (logged): the player is already on its way.
//
// Its routines run on its own runner, which survives the scene changes they cause.

#include <memory>
#include <string>

#include "Game/Data/LevelData.h"
#include "Game/Managers/AssetBundles/IAssetBundlesManager.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Subscription.h"

namespace Engine {
class Resolver;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::UI {
class IUIManager;
}

namespace Game::Managers::AssetBundles {

class AssetBundlesManager : public IAssetBundlesManager {
public:
    static constexpr const char* BridgeSceneName = "BridgeScene";

    Scenes::IScenesManager* scenesManager = nullptr;
    UI::IUIManager* uiManager = nullptr;
    float startedEditorSimulateLoadAssetBundleTime = 0.0f;
    bool loadingAssetBundle = false;
    std::string currentBundleName;
    std::string currentRequestStatusMessage;

    AssetBundlesManager() = default;
    explicit AssetBundlesManager(Engine::Resolver& resolver);
    ~AssetBundlesManager() override;

    bool IsAssetBundleLoaded(std::string_view assetBundleName) override;
    void TryToLoadAssetBundle(std::string_view assetBundleName) override;
    void TryToPreloadAssetBundle(std::string_view assetBundleName) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    virtual bool SupportsPreload() const { return false; }
    virtual bool IsPreloading() const { return false; }
    float GetRequestProgressPercentage() override;

    /// Stores the status; a non-empty one goes to the loading window.
    void SetCurrentRequestStatusMessage(const std::string& message);
    /// Unloads every content bundle with what was loaded from it.
    void UnloadAll();
    /// The switch to a level with content (the listener of the scene flow's event).
    void OnTriedToGoToUnloadedLevel(std::shared_ptr<Data::LevelData> levelData);
    bool IsSwitching() const { return _switching; }
    /// Set by the platform's load when it gave up on the bundle.
    bool lastLoadFailed() const { return _lastLoadFailed; }

protected:
    /// The platform's load of a bundle; sets lastLoadFailed when it gives up.
    virtual Engine::Routine LoadAssetBundlePlatformRoutine(std::string assetBundleName) = 0;
    virtual bool IsPlatformAssetBundleLoaded(std::string_view) { return false; }
    virtual Engine::Routine PreloadAssetBundleRoutine(std::string assetBundleName);
    virtual void OnUnloadAll() {}

    void SetLastLoadFailed(bool failed) { _lastLoadFailed = failed; }
    Engine::RoutineRunner& routines() { return _routines; }
    /// The text of a localisation key (the key itself when it has none).
    static std::string Localized(std::string_view key);

private:
    Engine::Routine LoadRoutine(std::string assetBundleName);
    Engine::Routine SwitchRoutine(std::shared_ptr<Data::LevelData> levelData, bool isLoadedAlready);
    void GiveUp(std::shared_ptr<Data::LevelData> levelData);

    Engine::RoutineRunner _routines;
    Engine::Subscription _subscription;
    /// Expires with the manager: callbacks that may come later check it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _switching = false;
    bool _lastLoadFailed = false;
};

}  // namespace Game::Managers::AssetBundles
