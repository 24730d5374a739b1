/*
 * Turns the finish-line signal into a prefetch of the following level's bundle. The handler reads
 * the current level counter, looks up the level after it and passes that level's bundle name to
 * the bundle manager. The pointers it works with are plain public fields set from outside, and a
 * null one makes the step that needs it do nothing.
 */
#include "Game/Managers/AssetBundles/NextLevelAssetBundleLoader.h"

#include "Game/Managers/AssetBundles/IAssetBundlesManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"

namespace Game::Managers::AssetBundles {

void NextLevelAssetBundleLoader::SubscribeToEvents() {
    if (signalHub != nullptr)
        signalHub->Get<Signals::PlaneReachedFinishLineSignal>().AddListener(
            this, &NextLevelAssetBundleLoader::OnPlaneReachedFinishLine);
}

void NextLevelAssetBundleLoader::UnsubscribeFromEvents() {
    if (signalHub != nullptr)
        signalHub->Get<Signals::PlaneReachedFinishLineSignal>().RemoveListener(
            this, &NextLevelAssetBundleLoader::OnPlaneReachedFinishLine);
}

void NextLevelAssetBundleLoader::OnPlaneReachedFinishLine(int) {
    Engine::Debug::Log("PRELOAD");
    if (scenesManager == nullptr || persistentDataManager == nullptr || assetBundlesManager == nullptr)
        return;
    // With the counter at 7 this looks up level 8. No level data, or an empty bundle name, means
    // there is nothing to fetch.
    auto next = scenesManager->GetLevelDataWithLevelCounter(persistentDataManager->CurrentLevelCounter() + 1);
    if (next && !next->assetBundleName.empty() &&
        !assetBundlesManager->IsAssetBundleLoaded(next->assetBundleName))
        assetBundlesManager->TryToPreloadAssetBundle(next->assetBundleName);
}

}  // namespace Game::Managers::AssetBundles
