#pragma once
// EventTokens: the table from analytics event names to the attribution provider's event tokens
// (content/Analytics/EventTokens.json: {"tokens": [{"eventName", "iosToken", "androidToken"}]}).
// A bad entry is skipped with a warning; a missing file gives an empty table.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::qmr {

class EventTokens {
public:
    struct TokenEntry {
        std::string eventName;
        std::string iosToken;
        std::string androidToken;
    };

    std::vector<TokenEntry> tokens;

    /// The Android token of the first entry named exactly eventName; "" when none.
    std::string GetTokenForEvent(std::string_view eventName) const;

    static std::shared_ptr<EventTokens> FromResource(const std::string& path);
};

}  // namespace Game::qmr
