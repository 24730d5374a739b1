#pragma once
// The vocabulary of on-demand content delivery: a request's status and its error code (reported
// by name, as the store's delivery service names them).

#include <cstdint>
#include <string>

namespace Platform::AssetDelivery {

enum class AssetDeliveryStatus {
    /// Asked for, not started yet.
    Pending,
    Downloading,
    /// Held back: the device is on mobile data and the player has not allowed it.
    WaitingForWifi,
    /// Downloaded (and, for a bundle request, loaded).
    Done,
    /// Ended with an error code.
    Failed,
};

enum class AssetDeliveryErrorCode {
    NoError,
    AppUnavailable,
    BundleUnavailable,
    NetworkError,
    AccessDenied,
    InsufficientStorage,
    AssetBundleLoadingError,
    Canceled,
    InternalError,
    PlayStoreNotFound,
    NetworkUnrestricted,
    AppNotOwned,
    DownloadNotFound,
};

const char* ErrorName(AssetDeliveryErrorCode code);
const char* StatusName(AssetDeliveryStatus status);

/// Which network the device is on.
enum class NetworkType { Wifi, MobileData, None };

}  // namespace Platform::AssetDelivery
