/*
 * Turns game events into JSON records that go both to a file, one per line, and to a short
 * in-memory history. The Track and Notify methods and the scene pair only build a record; Write
 * stamps it with time and frame, opens the file when first needed, appends the line and keeps the
 * record in the deque. The scene name set by the start call is shared state that the stop call
 * reads and clears. SetDataFolder and Reset close the file, so the next Write decides anew where
 * to put it.
 */
#include "platform/PublisherSdk/JsonLinesAnalytics.h"

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"

namespace Platform::PublisherSdk {

namespace {
// Null, arrays and plain values become {}, so "properties" is an object in the records that carry
// it.
nlohmann::json ObjectOrEmpty(const nlohmann::json& value) {
    return value.is_object() ? value : nlohmann::json::object();
}
}  // namespace

// Closing makes the next Write open the file in the new folder, and clearing _openFailed gives
// that folder its own try. Records and counters stay.
void JsonLinesAnalytics::SetDataFolder(const std::filesystem::path& folder) {
    _out.close();
    _openFailed = false;
    _folder = folder;
    _folderChosen = true;
}

void JsonLinesAnalytics::Reset() {
    _out.close();
    _openFailed = false;
    _folder.clear();
    _folderChosen = false;
    _records.clear();
    _gamesPlayed = 0;
    _trackedScene.clear();
}

void JsonLinesAnalytics::Write(nlohmann::json record) {
    record["time"] = Engine::Time::unscaledTimeAsDouble();
    record["frame"] = Engine::Time::frameCount();
    // An empty folder that was chosen means memory only; with no choice made, the persistent path
    // is asked again on each call.
    std::filesystem::path folder =
        _folderChosen ? _folder : std::filesystem::path(Engine::Application::persistentDataPath());
    if (!folder.empty() && !_out.is_open() && !_openFailed) {
        // With the error code the call reports failure without throwing; a folder that could not
        // be made shows up as a failed open just below.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        _out.open(folder / FileName, std::ios::app | std::ios::binary);
        if (!_out) {
            _openFailed = true;  // logged once; the records stay in memory
            Engine::Debug::LogWarning("[PublisherSdk] cannot write " + (folder / FileName).string());
        }
    }
    if (_out.is_open()) {
        // Invalid UTF-8 in a property must not stop the record: it is replaced.
        _out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        _out.flush();
    }
    _records.push_back(std::move(record));
    // One record comes in per call, so dropping one is enough: the 513th pushes out the first.
    if (_records.size() > KeptRecords) _records.pop_front();
}

void JsonLinesAnalytics::TrackFunnelStep(std::string_view funnelName, int step, std::string_view stepName) {
    Write({{"record", "funnel_step"}, {"funnel", funnelName}, {"step", step}, {"stepName", stepName}});
}

void JsonLinesAnalytics::TrackGameStarted(int levelNumber, const nlohmann::json& properties,
                                          std::string_view levelDefinitionId) {
    nlohmann::json record{
        {"record", "game_started"}, {"level", levelNumber}, {"properties", ObjectOrEmpty(properties)}};
    if (!levelDefinitionId.empty()) record["levelDefinitionId"] = levelDefinitionId;
    Write(std::move(record));
}

void JsonLinesAnalytics::TrackGameFinished(int levelNumber, bool success, const nlohmann::json& properties,
                                           std::string_view levelDefinitionId, int score) {
    // Lost games count too, not just successful ones.
    ++_gamesPlayed;
    nlohmann::json record{{"record", "game_finished"},
                          {"level", levelNumber},
                          {"success", success},
                          {"score", score},
                          {"properties", ObjectOrEmpty(properties)}};
    if (!levelDefinitionId.empty()) record["levelDefinitionId"] = levelDefinitionId;
    Write(std::move(record));
}

void JsonLinesAnalytics::TrackCustomEvent(std::string_view eventName, const nlohmann::json& properties,
                                          std::string_view eventType, const nlohmann::json& context) {
    nlohmann::json record{{"record", "custom_event"},
                          {"name", eventName},
                          {"eventType", eventType},
                          {"properties", ObjectOrEmpty(properties)}};
    // The default context is JSON null and leaves the key out; an empty object is still written.
    if (context.is_object()) record["context"] = context;
    Write(std::move(record));
}

void JsonLinesAnalytics::TrackCustomEventForProviders(std::string_view eventName,
                                                      const std::vector<std::string>& providers) {
    Write(
        {{"record", "custom_event"}, {"name", eventName}, {"eventType", "custom"}, {"providers", providers}});
}

void JsonLinesAnalytics::TrackItemTransaction(const ItemTransaction& t) {
    Write({{"record", "item_transaction"},
           {"itemName", t.itemName},
           {"itemCategory", t.itemCategory},
           {"amount", t.amount},
           {"balance", t.balance},
           {"direction", t.direction},
           {"placement", t.placement},
           {"unit", t.unit}});
}

void JsonLinesAnalytics::NotifyRewardedVideoButtonShown(std::string_view placement) {
    Write({{"record", "rewarded_video_button_shown"}, {"placement", placement}});
}

void JsonLinesAnalytics::StartScenePerformanceTracking(std::string_view sceneName) {
    // A copy, since the view may not outlive this call. A second start replaces the name without a
    // stop record for the first.
    _trackedScene = std::string(sceneName);
    Write({{"record", "scene_performance_start"}, {"scene", sceneName}});
}

void JsonLinesAnalytics::StopScenePerformanceTracking() {
    if (_trackedScene.empty()) return;
    Write({{"record", "scene_performance_stop"}, {"scene", _trackedScene}});
    _trackedScene.clear();
}

}  // namespace Platform::PublisherSdk
