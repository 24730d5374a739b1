#pragma once
// The local analytics: every record is one JSON object on its own line of "analytics.jsonl" in
// the data folder (appended, flushed per record), with the record kind, the real time and the
// frame. Without a data folder the records are only kept in memory. The latest records are also
// kept in memory for tests and the debug menu.

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PublisherSdk/IAnalyticsService.h"

namespace Platform::PublisherSdk {

class JsonLinesAnalytics final : public IAnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr size_t KeptRecords = 512;

    void TrackFunnelStep(std::string_view funnelName, int step, std::string_view stepName = {}) override;
    void TrackGameStarted(int levelNumber, const nlohmann::json& properties = nlohmann::json::object(),
                          std::string_view levelDefinitionId = {}) override;
    void TrackGameFinished(int levelNumber, bool success,
                           const nlohmann::json& properties = nlohmann::json::object(),
                           std::string_view levelDefinitionId = {}, int score = 0) override;
    void TrackCustomEvent(std::string_view eventName, const nlohmann::json& properties,
                          std::string_view eventType = "custom",
                          const nlohmann::json& context = nlohmann::json()) override;
    void TrackCustomEventForProviders(std::string_view eventName,
                                      const std::vector<std::string>& providers) override;
    void TrackItemTransaction(const ItemTransaction& transaction) override;
    void NotifyRewardedVideoButtonShown(std::string_view placement) override;
    void StartScenePerformanceTracking(std::string_view sceneName) override;
    void StopScenePerformanceTracking() override;
    int GamesPlayedCount() const override { return _gamesPlayed; }

    /// Writes to folder/analytics.jsonl from now on; an empty folder keeps records in memory only.
    void SetDataFolder(const std::filesystem::path& folder);
    const std::deque<nlohmann::json>& Records() const { return _records; }
    /// Closes the file and forgets the records and counters.
    void Reset();

private:
    void Write(nlohmann::json record);

    std::filesystem::path _folder;
    bool _folderChosen = false;
    std::ofstream _out;
    bool _openFailed = false;
    std::deque<nlohmann::json> _records;
    int _gamesPlayed = 0;
    std::string _trackedScene;
};

}  // namespace Platform::PublisherSdk
