#pragma once
// The publisher SDK's localised texts: one text per key in the current language. A key without a
// text in the current language falls back to English, and shows as the key itself when English
// has none either, so a missing translation is visible but never breaks a screen.

#include <string>
#include <string_view>

namespace Platform::PublisherSdk {

class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;

    virtual std::string GetLocalizedText(std::string_view key) const = 0;
    /// Language code such as "EN" or "ZH-CN", in any letter case; an unknown code keeps the
    /// current language (logged). True when the language is now the given one.
    virtual bool SetLanguage(std::string_view languageCode) = 0;
    /// The current code in lower case ("en", "zh-cn").
    virtual const std::string& CurrentLanguage() const = 0;
};

}  // namespace Platform::PublisherSdk
