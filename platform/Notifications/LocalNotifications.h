#pragma once
// The local-notification service of the platform: notifications scheduled at a local date and
// time, cancelled one by one or all at once, and the delivered ones cleared. Here nothing pops up;
// every operation is one JSON line of "notifications.jsonl" in the data folder (appended and
// flushed), and the scheduled set is kept in memory, so tests and the debug menu can read it.
// A notification whose time has passed counts as delivered from the next query on.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/DateTime.h"

namespace Platform::Notifications {

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    /// Local time it fires at.
    Engine::DateTime fireTime;
};

class LocalNotifications {
public:
    static constexpr const char* FileName = "notifications.jsonl";

    /// The process-wide service (writes next to the save game once a data folder is set).
    static LocalNotifications& Get();

    /// Writes to folder/notifications.jsonl from now on; empty keeps records in memory only.
    void SetDataFolder(const std::filesystem::path& folder);
    /// The clock "delivered" is judged by (tests); none: the system's local time.
    void SetClock(std::function<Engine::DateTime()> now) { _now = std::move(now); }

    /// Schedules once at fireTime; an id already scheduled is replaced.
    void Schedule(const LocalNotification& notification);
    void CancelScheduled(int id);
    void CancelAllScheduled();
    /// Clears delivered ones (all, or only the given id).
    void CancelAllDelivered();
    void CancelDelivered(int id);

    /// Scheduled and not yet due.
    std::vector<LocalNotification> Scheduled() const;
    /// The lines written (or kept) so far.
    const std::vector<std::string>& Records() const { return _records; }
    /// Forgets everything and closes the file (tests).
    void Reset();

private:
    void Write(const std::string& line);
    Engine::DateTime Now() const;
    void MoveDueToDelivered();

    std::vector<LocalNotification> _scheduled;
    std::vector<LocalNotification> _delivered;
    std::vector<std::string> _records;
    std::ofstream _file;
    std::function<Engine::DateTime()> _now;
    bool _folderChosen = false;
};

}  // namespace Platform::Notifications
