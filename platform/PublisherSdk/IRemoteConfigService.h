#pragma once
// The remote-configuration side of the publisher SDK as the game sees it: the remote item of a
// versioned configuration class and the A/B record of a record class, each as the JSON text the
// SDK delivered, looked up by class name. "None" means the remote configuration has no item for
// that name, and the game then uses its own defaults.

#include <optional>
#include <string>
#include <string_view>

#include "platform/PublisherSdk/ISegmentationVariables.h"

namespace Platform::PublisherSdk {

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    /// The remote item of a versioned configuration (an object with "Version" and "Json" and
    /// possibly direct fields), by configuration class name.
    virtual std::optional<std::string> GetRemoteItemJson(std::string_view configClassName) const = 0;
    /// The A/B record of a record class (an object keyed by the record's field names).
    virtual std::optional<std::string> GetABRecordJson(std::string_view recordClassName) const = 0;
    /// The game's targeting variables; not owned, must outlive the service or be cleared.
    virtual void SetSegmentationVariables(ISegmentationVariables* variables) = 0;
};

}  // namespace Platform::PublisherSdk
