/*
 * Resolves the SDK through one unowned pointer at each call, so a replacement must outlive its
 * time in place.
 */
#include "platform/PublisherSdk/PublisherSdk.h"

#include "platform/PublisherSdk/LocalPublisherSdk.h"

namespace Platform::PublisherSdk {

namespace {
IPublisherSdk* current = nullptr;
}

IPublisherSdk& PublisherSdk::Get() {
    return current != nullptr ? *current : LocalPublisherSdk::Instance();
}

void PublisherSdk::Set(IPublisherSdk* sdk) {
    current = sdk;
}

}  // namespace Platform::PublisherSdk
