#include "platform/Notifications/LocalNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"

namespace Platform::Notifications {

LocalNotifications& LocalNotifications::Get() {
    static LocalNotifications service;
    return service;
}

void LocalNotifications::SetDataFolder(const std::filesystem::path& folder) {
    _folderChosen = true;
    if (_file.is_open()) _file.close();
    if (folder.empty()) return;
    _file.open(folder / FileName, std::ios::app);
    if (!_file) Engine::Debug::LogWarning("[Notifications] cannot write " + (folder / FileName).string());
}

Engine::DateTime LocalNotifications::Now() const {
    return _now ? _now() : Engine::DateTime::SystemNow();
}

void LocalNotifications::Write(const std::string& line) {
    // Without a chosen folder the game's data folder is used, once it is known.
    if (!_folderChosen && !Engine::Application::persistentDataPath().empty())
        SetDataFolder(Engine::Application::persistentDataPath());
    _records.push_back(line);
    if (_records.size() > 256) _records.erase(_records.begin());
    if (_file.is_open()) {
        _file << line << '\n';
        _file.flush();
    }
}

void LocalNotifications::MoveDueToDelivered() {
    const Engine::DateTime now = Now();
    for (auto it = _scheduled.begin(); it != _scheduled.end();) {
        if (it->fireTime.Ticks() <= now.Ticks()) {
            _delivered.push_back(*it);
            it = _scheduled.erase(it);
        } else {
            ++it;
        }
    }
}

void LocalNotifications::Schedule(const LocalNotification& n) {
    MoveDueToDelivered();
    std::erase_if(_scheduled, [&](const LocalNotification& s) { return s.id == n.id; });
    _scheduled.push_back(n);
    Write(nlohmann::json{{"op", "schedule"},
                         {"id", n.id},
                         {"title", n.title},
                         {"text", n.text},
                         {"fireTime", n.fireTime.ToString()}}
              .dump());
}

void LocalNotifications::CancelScheduled(int id) {
    MoveDueToDelivered();
    std::erase_if(_scheduled, [&](const LocalNotification& s) { return s.id == id; });
    Write(nlohmann::json{{"op", "cancel"}, {"id", id}}.dump());
}

void LocalNotifications::CancelAllScheduled() {
    MoveDueToDelivered();
    _scheduled.clear();
    Write(nlohmann::json{{"op", "cancelAll"}}.dump());
}

void LocalNotifications::CancelAllDelivered() {
    MoveDueToDelivered();
    _delivered.clear();
    Write(nlohmann::json{{"op", "cancelAllDelivered"}}.dump());
}

void LocalNotifications::CancelDelivered(int id) {
    MoveDueToDelivered();
    std::erase_if(_delivered, [&](const LocalNotification& s) { return s.id == id; });
    Write(nlohmann::json{{"op", "cancelDelivered"}, {"id", id}}.dump());
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
    const Engine::DateTime now = Now();
    std::vector<LocalNotification> due;
    for (const LocalNotification& n : _scheduled)
        if (n.fireTime.Ticks() > now.Ticks()) due.push_back(n);
    return due;
}

void LocalNotifications::Reset() {
    _scheduled.clear();
    _delivered.clear();
    _records.clear();
    if (_file.is_open()) _file.close();
    _folderChosen = false;
    _now = nullptr;
}

}  // namespace Platform::Notifications
