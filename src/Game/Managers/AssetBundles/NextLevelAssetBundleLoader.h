#pragma once
// NextLevelAssetBundleLoader: would prefetch the next level's content at the finish line. Like the
// design it is a plain component that nothing creates through the container, so its subscription
// is only made when something calls SubscribeToEvents.

#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Behaviour.h"

namespace Halvorn::SignalHub {
class SignalHub;
}
namespace Game::Managers {
class PersistentDataManager;
namespace Scenes {
class IScenesManager;
}
}  // namespace Game::Managers

namespace Game::Managers::AssetBundles {

class IAssetBundlesManager;

class NextLevelAssetBundleLoader : public Engine::Behaviour, public Core::IEventSubscriberDeclarator {
public:
    IAssetBundlesManager* assetBundlesManager = nullptr;
    Scenes::IScenesManager* scenesManager = nullptr;
    PersistentDataManager* persistentDataManager = nullptr;
    Halvorn::SignalHub::SignalHub* signalHub = nullptr;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    /// Prefetches the next regular level's bundle when it has one that is not loaded.
    void OnPlaneReachedFinishLine(int flightDistance);
};

}  // namespace Game::Managers::AssetBundles
