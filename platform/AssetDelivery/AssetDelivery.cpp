/*
 * Hands out the delivery set last, or the local one, built on first use, while the pointer is
 * null.
 */
#include "platform/AssetDelivery/AssetDelivery.h"

#include "platform/AssetDelivery/LocalAssetDelivery.h"

namespace Platform::AssetDelivery {

namespace {
IAssetDelivery* current = nullptr;
}

IAssetDelivery& AssetDelivery::Get() {
    return current != nullptr ? *current : LocalAssetDelivery::Instance();
}

void AssetDelivery::Set(IAssetDelivery* delivery) {
    current = delivery;
}

}  // namespace Platform::AssetDelivery
