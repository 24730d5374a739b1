/*
 * Takes a level request through a bridge scene, a bundle download and the hand-over to the scenes
 * manager, all in routines that advance over several frames. OnTriedToGoToUnloadedLevel admits one
 * switch at a time and starts SwitchRoutine, which starts the load and then polls for its outcome.
 * LoadRoutine wraps the platform's own load and reports through shared flags: loadingAssetBundle
 * while it runs and _lastLoadFailed when it ends without the bundle. _switching has to be cleared
 * on each way out of a switch, or later requests would be dropped.
 */
#include "Game/Managers/AssetBundles/AssetBundlesManager.h"

#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Scenes/ScenesManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"
#include "engine/Di/Resolver.h"
#include "platform/AssetDelivery/AssetBundle.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Managers::AssetBundles {

AssetBundlesManager::AssetBundlesManager(Engine::Resolver& resolver)
    : scenesManager(resolver.Resolve<Scenes::IScenesManager>()),
      uiManager(resolver.Resolve<UI::IUIManager>()) {}

AssetBundlesManager::~AssetBundlesManager() {
    // The routines use this object's members, so they are stopped before those members go away.
    _routines.StopAll();
}

std::string AssetBundlesManager::Localized(std::string_view key) {
    return Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText(key);
}

// A bundle counts as loaded if either the shared registry or the platform's hook knows it; the
// base hook answers false.
bool AssetBundlesManager::IsAssetBundleLoaded(std::string_view assetBundleName) {
    return Platform::AssetDelivery::AssetBundles::Find(assetBundleName) != nullptr ||
           IsPlatformAssetBundleLoaded(assetBundleName);
}

void AssetBundlesManager::TryToLoadAssetBundle(std::string_view assetBundleName) {
    // A request made while another load runs is dropped, not queued, so the caller has to ask
    // again.
    if (IsAssetBundleLoaded(assetBundleName) || loadingAssetBundle) return;
    // The name is copied because the routine outlives this call, and the text behind the view may
    // not.
    _routines.Start(LoadRoutine(std::string(assetBundleName)));
}

void AssetBundlesManager::TryToPreloadAssetBundle(std::string_view assetBundleName) {
    if (assetBundleName.empty()) return;
    // Where prefetching is not supported, the request becomes a full load.
    if (!SupportsPreload()) {
        TryToLoadAssetBundle(assetBundleName);
        return;
    }
    if (IsAssetBundleLoaded(assetBundleName) || loadingAssetBundle || IsPreloading()) return;
    _routines.Start(PreloadAssetBundleRoutine(std::string(assetBundleName)));
}

Engine::Routine AssetBundlesManager::PreloadAssetBundleRoutine(std::string) {
    co_return;
}

void AssetBundlesManager::SubscribeToEvents() {
    // The handler captures this, so the subscription must not outlive the manager.
    _subscription = Scenes::ScenesManager::OnTriedToGoToUnloadedLevel.Subscribe(
        [this](std::shared_ptr<Data::LevelData> level) { OnTriedToGoToUnloadedLevel(std::move(level)); });
}

void AssetBundlesManager::UnsubscribeFromEvents() {
    _subscription.Reset();
}

float AssetBundlesManager::GetRequestProgressPercentage() {
    // Nothing requested yet: nothing done yet.
    return 0.0f;
}

void AssetBundlesManager::SetCurrentRequestStatusMessage(const std::string& message) {
    currentRequestStatusMessage = message;
    // An empty message is stored but not shown, so the window keeps its last text.
    if (!message.empty() && uiManager != nullptr) uiManager->TryToSetProgressBarMessage(message);
}

void AssetBundlesManager::UnloadAll() {
    Platform::AssetDelivery::AssetBundles::UnloadAllAssetBundles(true);
    OnUnloadAll();
}

Engine::Routine AssetBundlesManager::LoadRoutine(std::string assetBundleName) {
    loadingAssetBundle = true;
    // Forgets an earlier failure, which would otherwise make the waiting switch give up on this
    // load.
    _lastLoadFailed = false;
    co_await LoadAssetBundlePlatformRoutine(assetBundleName);
    // Cleared whatever happened, so a later load can start.
    loadingAssetBundle = false;
    // Catches a platform load that ended without reporting failure and without the bundle. There
    // is no wait between clearing the loading flag and setting this one, so SwitchRoutine cannot
    // run in between and miss the failure.
    if (!IsAssetBundleLoaded(assetBundleName) && !_lastLoadFailed) {
        Engine::Debug::LogError("[AssetBundlesManager] the pack '" + assetBundleName +
                                "' came without the bundle of that name");
        _lastLoadFailed = true;
    }
}

void AssetBundlesManager::OnTriedToGoToUnloadedLevel(std::shared_ptr<Data::LevelData> levelData) {
    if (!levelData) return;
    if (_switching) {
        Engine::Debug::LogWarning("[AssetBundlesManager] already switching to a level; '" +
                                  levelData->levelName + "' is dropped");
        return;
    }
    // Worked out before levelData is moved into the routine below. Being loaded is not enough: the
    // bundle must also be the one of the last completed switch.
    bool isLoadedAlready =
        IsAssetBundleLoaded(levelData->assetBundleName) && currentBundleName == levelData->assetBundleName;
    // Set before the routine starts, so a second request in the same frame is already dropped.
    _switching = true;
    _routines.Start(SwitchRoutine(std::move(levelData), isLoadedAlready));
}

Engine::Routine AssetBundlesManager::SwitchRoutine(std::shared_ptr<Data::LevelData> levelData,
                                                   bool isLoadedAlready) {
    const std::string target = levelData->assetBundleName;
    if (isLoadedAlready && currentBundleName == target) {
        SetCurrentRequestStatusMessage(Localized("Loading"));
        Engine::SceneManager::LoadScene(BridgeSceneName);
        _switching = false;
        if (scenesManager != nullptr) scenesManager->GoToLoadedLevel(levelData);
        co_return;
    }
    if (uiManager != nullptr) uiManager->ToggleProgressBarWindow(true);
    std::shared_ptr<Engine::AsyncOperation> bridge = Engine::SceneManager::LoadSceneAsync(BridgeSceneName);
    // The predicate holds a plain pointer, which stays valid because bridge lives in this
    // routine's frame for the whole wait.
    if (const Engine::AsyncOperation* op = bridge.get())
        co_await Engine::WaitUntil([op] { return op->isDone(); });
    // Unloading also destroys the objects that came from the bundles, so it waits until the bridge
    // scene has replaced the level that was using them.
    UnloadAll();
    // The engine releases what nothing uses any more, then collects; each takes a frame here.
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    if (!IsAssetBundleLoaded(target)) TryToLoadAssetBundle(target);
    for (;;) {
        // Success is tested before failure, so a bundle that is present wins over a failure flag.
        if (IsAssetBundleLoaded(target)) {
            _switching = false;
            if (scenesManager != nullptr) scenesManager->GoToLoadedLevel(levelData);
            if (uiManager != nullptr) uiManager->TryToSetProgressBarPercentage(1.0f);
            currentBundleName = target;
            co_return;
        }
        if (!loadingAssetBundle && _lastLoadFailed) {
            GiveUp(levelData);
            co_return;
        }
        if (uiManager != nullptr) uiManager->TryToSetProgressBarPercentage(GetRequestProgressPercentage());
        co_await Engine::NextFrame();
    }
}

// Clears the switch first, since the retry goes through OnTriedToGoToUnloadedLevel and would be
// dropped while one is marked as running. Without a UI manager there is no message and no retry.
void AssetBundlesManager::GiveUp(std::shared_ptr<Data::LevelData> levelData) {
    _switching = false;
    Engine::Debug::LogError("[AssetBundlesManager] the content of '" + levelData->levelName +
                            "' could not be downloaded; the player is asked to try again");
    if (uiManager == nullptr) return;
    uiManager->ToggleProgressBarWindow(false);
    // The window may be closed after the manager is gone. The weak pointer lets the callback find
    // that out before it touches this.
    std::weak_ptr<bool> alive = _alive;
    uiManager->ShowConfirmationWindow(Localized("Message.LevelDownloadFailed"), [this, alive, levelData] {
        if (alive.lock()) OnTriedToGoToUnloadedLevel(levelData);
    });
}

}  // namespace Game::Managers::AssetBundles
