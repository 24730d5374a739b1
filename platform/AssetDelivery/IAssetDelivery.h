#pragma once
// On-demand level content as the game calls it: the download size of an asset pack, retrieval of
// the content bundle a pack holds (with its status, progress and error code), prefetch of a whole
// pack, and the store's dialog asking to allow a download over mobile data. Requests advance on
// later frames; everything is main-thread.

#include <memory>
#include <string_view>

#include "platform/AssetDelivery/AssetDeliveryRequests.h"

namespace Platform::AssetDelivery {

class IAssetDelivery {
public:
    virtual ~IAssetDelivery() = default;

    virtual std::shared_ptr<DownloadSizeRequest> GetDownloadSize(std::string_view assetPackName) = 0;
    /// Downloads the pack when needed and loads its bundle.
    virtual std::shared_ptr<AssetBundleRequest> RetrieveAssetBundleAsync(
        std::string_view assetBundleName) = 0;
    /// Downloads the pack without loading anything.
    virtual std::shared_ptr<AssetPackRequest> RetrieveAssetPackAsync(std::string_view assetPackName) = 0;
    /// Shows the dialog; the answer comes on a later frame, and allowing lets waiting downloads go on.
    virtual std::shared_ptr<CellularConfirmationRequest> ShowCellularDataConfirmation() = 0;
    /// Whether the pack is on the device already.
    virtual bool IsPackDownloaded(std::string_view assetPackName) const = 0;
};

}  // namespace Platform::AssetDelivery
