#pragma once
// The level content download behind the scene flow: levels whose data names a content bundle are
// fetched here (as the asset pack of the same name) before the scene flow loads them.

#include <string>
#include <string_view>

#include "Game/Core/IEventSubscriberDeclarator.h"

namespace Game::Managers::AssetBundles {

class IAssetBundlesManager : public Core::IEventSubscriberDeclarator {
public:
    /// Progress of the request under way, 0 to 1.
    virtual float GetRequestProgressPercentage() = 0;
    virtual bool IsAssetBundleLoaded(std::string_view assetBundleName) = 0;
    /// Starts loading the bundle unless it is loaded or any load is under way.
    virtual void TryToLoadAssetBundle(std::string_view assetBundleName) = 0;
    /// Fetches the pack ahead of need (a load when the platform cannot prefetch).
    virtual void TryToPreloadAssetBundle(std::string_view assetBundleName) = 0;
};

}  // namespace Game::Managers::AssetBundles
