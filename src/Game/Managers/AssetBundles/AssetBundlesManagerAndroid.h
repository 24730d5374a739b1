#pragma once
// AssetBundlesManagerAndroid: the bundle load and the pack prefetch on the platform's asset
// delivery. A load asks for the pack's download size, requests the bundle and follows it frame by
// frame, showing its status: the localised "Downloading" with the size in megabytes, "Waiting for
// internet..." while the device waits for Wi-Fi (the player is asked once per wait whether to use
// mobile data), or "Error: " with the error code, after which it asks again a second later.
//
// The player is not kept waiting for ever: after maxFailedRequests failed requests in a row, or
// when the player refuses mobile data, the load gives up (logged) and the manager shows its
// message.

#include <memory>

#include "Game/Managers/AssetBundles/AssetBundlesManager.h"
#include "platform/AssetDelivery/AssetDeliveryRequests.h"

namespace Platform::AssetDelivery {
class IAssetDelivery;
}

namespace Game::Managers::AssetBundles {

class AssetBundlesManagerAndroid final : public AssetBundlesManager {
public:
    static constexpr int DefaultMaxFailedRequests = 5;

    std::shared_ptr<Platform::AssetDelivery::AssetBundleRequest> playAssetBundleRequest;
    std::shared_ptr<Platform::AssetDelivery::AssetPackRequest> playAssetPackRequest;
    bool preloadingAssetPack = false;
    /// Failed requests in a row before the load gives up.
    int maxFailedRequests = DefaultMaxFailedRequests;
    /// The delivery in use; the process-wide one when not set.
    Platform::AssetDelivery::IAssetDelivery* delivery = nullptr;

    AssetBundlesManagerAndroid() = default;
    explicit AssetBundlesManagerAndroid(Engine::Resolver& resolver) : AssetBundlesManager(resolver) {}
    ~AssetBundlesManagerAndroid() override { routines().StopAll(); }

    bool SupportsPreload() const override { return true; }
    bool IsPreloading() const override { return preloadingAssetPack; }
    float GetRequestProgressPercentage() override;

    /// bytes / 2^20.
    static double BytesToMegabytes(int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }
    /// The localised "Downloading", then " ", the size in megabytes with one decimal and "mb"
    /// when the size is known.
    static std::string DownloadingText(const Platform::AssetDelivery::DownloadSizeRequest& size);

protected:
    Engine::Routine LoadAssetBundlePlatformRoutine(std::string assetBundleName) override;
    Engine::Routine PreloadAssetBundleRoutine(std::string assetBundleName) override;

private:
    Platform::AssetDelivery::IAssetDelivery& Delivery();
};

}  // namespace Game::Managers::AssetBundles
