/*
 * Checks a link as text, notes the request in a log and, when SDL video is running, hands the link
 * to the system browser. OpenUrl asks IsAllowed first, and the result reports acceptance, not
 * whether a browser really started.
 */
#include "platform/Browser/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "engine/Core/Debug.h"
#include "platform/Records/JsonLinesLog.h"

namespace Platform::Browser {

namespace {

Records::JsonLinesLog& Log() {
    static Records::JsonLinesLog log(UrlOpener::FileName);
    return log;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // The bare scheme of 8 characters has no host and is refused, so url[8] below always exists.
    if (url.size() <= scheme.size() || url.size() > 2048) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != scheme[i]) return false;
    // The unsigned cast matters: where char is signed, bytes from 0x80 up would be negative and be
    // refused as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\\') return false;
    char first = url[scheme.size()];
    return first != '/' && first != '?' && first != '#' && first != '@';
}

bool UrlOpener::OpenUrl(std::string_view url) {
    bool allowed = IsAllowed(url);
    // A window means a desktop session with a browser; without one nothing is launched.
    bool launch = allowed && SDL_WasInit(SDL_INIT_VIDEO) != 0;
    Log().Write({{"url", std::string(url)}, {"opened", allowed}, {"launched", launch}});
    if (!allowed) {
        Engine::Debug::LogWarning("Refused to open a link that is not https: " +
                                  std::string(url.substr(0, 200)));
        return false;
    }
    // A string_view need not end in a null character, so it is copied for the C call.
    if (launch && SDL_OpenURL(std::string(url).c_str()) != 0)
        Engine::Debug::LogWarning(std::string("The browser could not be started: ") + SDL_GetError());
    return true;
}

void UrlOpener::Reset() {
    Log().Reset();
}

}  // namespace Platform::Browser
