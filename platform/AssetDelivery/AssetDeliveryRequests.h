#pragma once
// Requests handed out by the delivery: each is shared between the delivery, which advances it on
// later frames, and the caller, which polls it. A request never goes back once done.

#include <cstdint>
#include <string>

#include "platform/AssetDelivery/AssetDeliveryTypes.h"

namespace Platform::AssetDelivery {

class AssetBundle;

class AssetDeliveryRequest {
public:
    AssetDeliveryStatus Status() const { return status; }
    bool IsDone() const {
        return status == AssetDeliveryStatus::Done || status == AssetDeliveryStatus::Failed;
    }
    AssetDeliveryErrorCode Error() const { return error; }
    /// 0 to 1.
    float DownloadProgress() const {
        return totalBytes > 0 ? static_cast<float>(static_cast<double>(bytesDownloaded) / totalBytes)
                              : (status == AssetDeliveryStatus::Done ? 1.0f : 0.0f);
    }

    // Advanced by the delivery.
    AssetDeliveryStatus status = AssetDeliveryStatus::Pending;
    AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NoError;
    int64_t bytesDownloaded = 0;
    int64_t totalBytes = 0;
};

/// A pack's content bundle, loaded once downloaded.
class AssetBundleRequest : public AssetDeliveryRequest {
public:
    /// The bundle loaded from the pack, or null (before the end, or when it was unloaded since).
    AssetBundle* LoadedAssetBundle() const;

    /// The name of the bundle the pack held (normally the pack's own name).
    std::string loadedBundleName;
};

/// A prefetch of a whole pack, nothing loaded.
class AssetPackRequest : public AssetDeliveryRequest {};

class DownloadSizeRequest {
public:
    bool IsDone() const { return done; }
    AssetDeliveryErrorCode Error() const { return error; }
    int64_t DownloadSize() const { return size; }

    bool done = false;
    AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NoError;
    int64_t size = 0;
};

/// The dialog asking the player to allow downloads over mobile data.
class CellularConfirmationRequest {
public:
    bool IsDone() const { return done; }
    bool Allowed() const { return allowed; }

    bool done = false;
    bool allowed = false;
    int framesLeft = 0;
};

}  // namespace Platform::AssetDelivery
