#pragma once
// The process-wide publisher SDK the game calls: the local stand-in unless a test puts another
// implementation in its place.

#include "platform/PublisherSdk/IPublisherSdk.h"

namespace Platform::PublisherSdk {

class PublisherSdk {
public:
    /// The SDK in use (the LocalPublisherSdk instance by default).
    static IPublisherSdk& Get();
    /// Uses sdk from now on; nullptr goes back to the local stand-in. Not owned.
    static void Set(IPublisherSdk* sdk);
};

}  // namespace Platform::PublisherSdk
