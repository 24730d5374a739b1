#pragma once
// What the game tells the SDK's remote-configuration targeting about the player: named values
// (for example the skill segment) that the SDK sends with its requests.

#include <map>
#include <string>

namespace Platform::PublisherSdk {

class ISegmentationVariables {
public:
    virtual ~ISegmentationVariables() = default;
    /// Every variable as name → decimal text.
    virtual std::map<std::string, std::string> GetParameters() = 0;
    /// One variable by name.
    virtual int GetIntValue(const std::string& key) = 0;
};

}  // namespace Platform::PublisherSdk
