#pragma once
// The local stand-in for the SDK's remote configuration. Its items come from an optional file
// "remote_config.json" in the player's data folder (or are set directly by tests):
//
//     {
//       "remoteItems": { "EconomyConfig": { "Version": "0.1.0.2", "Json": { ... } } },
//       "abRecords":   { "GemConfig": { "useGems": true } }
//     }
//
// An item may be given as a JSON object or as a string holding JSON text; it is handed to the game
// as text either way. No file means no items. A file that does not parse is logged once and
// gives no items; so does a section that is not an object. Delivers what it holds without judging
// it: the game decides what a broken item means.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PublisherSdk/IRemoteConfigService.h"

namespace Platform::PublisherSdk {

class RemoteConfigService final : public IRemoteConfigService {
public:
    static constexpr const char* FileName = "remote_config.json";
    /// The campaign the game ships with (a content path, same format), read when the data
    /// folder has no file of its own.
    static constexpr const char* BuiltInCampaignPath = "RemoteConfig/BuiltInCampaign";

    /// The process-wide service the game reads at start-up (the SDK itself is process-wide).
    static RemoteConfigService& Instance();

    std::optional<std::string> GetRemoteItemJson(std::string_view configClassName) const override;
    std::optional<std::string> GetABRecordJson(std::string_view recordClassName) const override;
    void SetSegmentationVariables(ISegmentationVariables* variables) override { _segmentation = variables; }

    /// Replaces every item with those of dataFolder/remote_config.json; without that file, those
    /// of the built-in campaign (none if it is missing too, which is not an error). True when a
    /// file was read.
    bool LoadFromDataFolder(const std::filesystem::path& dataFolder);
    /// Replaces every item with those of a file in the format above.
    bool LoadFile(const std::filesystem::path& file);
    /// Replaces every item with those of a text in the format above; source names it in logs.
    bool LoadText(std::string_view text, std::string_view source = "remote configuration text");

    void SetRemoteItem(std::string_view configClassName, std::string jsonText);
    void SetABRecord(std::string_view recordClassName, std::string jsonText);
    /// Forgets every item and the segmentation variables.
    void Clear();

    /// The variables the targeting would send now (empty without a provider).
    std::map<std::string, std::string> SegmentationParameters() const;

private:
    std::map<std::string, std::string, std::less<>> _remoteItems;
    std::map<std::string, std::string, std::less<>> _abRecords;
    ISegmentationVariables* _segmentation = nullptr;
};

}  // namespace Platform::PublisherSdk
