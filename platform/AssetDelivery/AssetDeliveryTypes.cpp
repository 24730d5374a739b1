/*
 * Turns error codes and statuses into text through one switch each, without a default label, so a
 * compiler can warn when a new enumerator has no case. The results are string literals: they stay
 * valid for the whole run and must not be freed.
 */
#include "platform/AssetDelivery/AssetDeliveryTypes.h"

namespace Platform::AssetDelivery {

const char* ErrorName(AssetDeliveryErrorCode code) {
    switch (code) {
        case AssetDeliveryErrorCode::NoError:
            return "NoError";
        case AssetDeliveryErrorCode::AppUnavailable:
            return "AppUnavailable";
        case AssetDeliveryErrorCode::BundleUnavailable:
            return "BundleUnavailable";
        case AssetDeliveryErrorCode::NetworkError:
            return "NetworkError";
        case AssetDeliveryErrorCode::AccessDenied:
            return "AccessDenied";
        case AssetDeliveryErrorCode::InsufficientStorage:
            return "InsufficientStorage";
        case AssetDeliveryErrorCode::AssetBundleLoadingError:
            return "AssetBundleLoadingError";
        case AssetDeliveryErrorCode::Canceled:
            return "Canceled";
        case AssetDeliveryErrorCode::InternalError:
            return "InternalError";
        case AssetDeliveryErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case AssetDeliveryErrorCode::NetworkUnrestricted:
            return "NetworkUnrestricted";
        case AssetDeliveryErrorCode::AppNotOwned:
            return "AppNotOwned";
        case AssetDeliveryErrorCode::DownloadNotFound:
            return "DownloadNotFound";
    }
    // Reached only by a value that matches no enumerator, such as an integer 99 cast to the type.
    // It reads as InternalError, so the caller gets a usable string and not null.
    return "InternalError";
}

const char* StatusName(AssetDeliveryStatus status) {
    switch (status) {
        case AssetDeliveryStatus::Pending:
            return "Pending";
        case AssetDeliveryStatus::Downloading:
            return "Downloading";
        case AssetDeliveryStatus::WaitingForWifi:
            return "WaitingForWifi";
        case AssetDeliveryStatus::Done:
            return "Done";
        case AssetDeliveryStatus::Failed:
            return "Failed";
    }
    // The same fallback for a status outside the enumerators: its name reads as Failed, though
    // IsDone, which compares the value itself, stays false.
    return "Failed";
}

}  // namespace Platform::AssetDelivery
