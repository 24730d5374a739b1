#pragma once
// Opens a web page in the player's browser. Only https links with a host are opened; each
// request, opened or refused, is written to "opened_urls.jsonl" in the data folder. Nothing is
// launched without a window (headless runs, tests): the request is only recorded.

#include <string>
#include <string_view>

namespace Platform::Browser {

class UrlOpener {
public:
    static constexpr const char* FileName = "opened_urls.jsonl";

    /// True when the link was accepted (launched when a window exists).
    static bool OpenUrl(std::string_view url);
    /// An https link with a host and no spaces or control characters.
    static bool IsAllowed(std::string_view url);
    /// Forgets the log's file handle (tests).
    static void Reset();
};

}  // namespace Platform::Browser
