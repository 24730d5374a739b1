/*
 * Stamps each record, appends it to the log file when one can be opened, and keeps it in a bounded
 * queue either way. The path is worked out anew on each write, so logging can start before the
 * data folder is known.
 */
#include "platform/Records/JsonLinesLog.h"

#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/DateTimeText.h"
#include "engine/Core/Debug.h"

namespace Platform::Records {

std::filesystem::path JsonLinesLog::path() const {
    const std::string& folder = Engine::Application::persistentDataPath();
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / _fileName;
}

void JsonLinesLog::Write(nlohmann::json record) {
    record["at"] = Engine::DateTimeText::ToUtcText(Engine::Clock::UtcNow());
    std::filesystem::path target = path();
    if (_out.is_open() && target != _openPath) {
        _out.close();  // the data folder changed (tests)
        _openFailed = false;
    }
    if (!target.empty() && !_out.is_open() && !_openFailed) {
        _out.open(target, std::ios::app | std::ios::binary);
        _openPath = target;
        if (!_out) {
            _openFailed = true;  // logged once; the records stay in memory
            Engine::Debug::LogWarning("cannot write " + target.string());
        }
    }
    if (_out.is_open()) {
        // Invalid UTF-8 is replaced, since the default handler would make dump throw.
        _out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Flushed per record, so finished lines do not wait in the stream's buffer.
        _out.flush();
    }
    _records.push_back(std::move(record));
    // The 257th record pushes out the oldest.
    if (_records.size() > KeptRecords) _records.pop_front();
}

void JsonLinesLog::Reset() {
    _out.close();
    _openPath.clear();
    _openFailed = false;
    _records.clear();
}

}  // namespace Platform::Records
