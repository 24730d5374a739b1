#pragma once
// The process-wide asset delivery the game calls: the local stand-in unless a test puts another
// implementation in its place.

#include "platform/AssetDelivery/IAssetDelivery.h"

namespace Platform::AssetDelivery {

class AssetDelivery {
public:
    /// The delivery in use (LocalAssetDelivery::Instance() by default).
    static IAssetDelivery& Get();
    /// Uses delivery from now on; nullptr goes back to the local stand-in. Not owned.
    static void Set(IAssetDelivery* delivery);
};

}  // namespace Platform::AssetDelivery
