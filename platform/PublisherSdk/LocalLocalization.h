#pragma once
// The local texts: content/Localization/<code>.json, one flat JSON object of key → text per
// language, loaded on demand through the engine's resources. English ("en") is the fallback.

#include <map>
#include <string>

#include "platform/PublisherSdk/ILocalizationService.h"

namespace Platform::PublisherSdk {

class LocalLocalization final : public ILocalizationService {
public:
    static constexpr const char* DefaultLanguage = "en";

    LocalLocalization();

    std::string GetLocalizedText(std::string_view key) const override;
    bool SetLanguage(std::string_view languageCode) override;
    const std::string& CurrentLanguage() const override { return _language; }

    /// Back to English with the tables reloaded on next use.
    void Reset();

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    /// The table of a language, nullptr when it has no valid file.
    const Table* TableFor(const std::string& code) const;

    std::string _language = DefaultLanguage;
    mutable std::map<std::string, Table, std::less<>> _tables;
    mutable std::map<std::string, bool, std::less<>> _missing;
};

}  // namespace Platform::PublisherSdk
