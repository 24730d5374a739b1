#pragma once
// Mobile local notifications as the game calls them: a channel, presentation options, one
// notification scheduled at a local date and time (no repetition), cancelling one by id, all
// scheduled or all delivered, the badge, and the permission request. The desktop shows nothing:
// every call is written with its fire time to "notifications.jsonl" in the data folder.
//
// A scheduled notification counts as delivered once the clock passes its fire time (it then
// adds to the badge). The permission request answers on the next frame with the answer a test
// (or the default, granted) set; an answer of Pending keeps it pending.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/DateTime.h"

namespace Platform::Notifications {

enum class PermissionStatus { NotDetermined, Pending, Granted, Denied };

enum PresentationOption : uint32_t { None = 0, Alert = 1, Badge = 2, Sound = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    /// Local time.
    Engine::DateTime fireTime;
};

class LocalNotifications {
public:
    static constexpr const char* FileName = "notifications.jsonl";

    static void Initialize(const NotificationChannel& channel, uint32_t presentationOptions);
    static bool IsInitialized();
    static const NotificationChannel& channel();

    /// Replaces a scheduled notification of the same id.
    static void Schedule(const LocalNotification& notification);
    static void Cancel(int id);
    static void CancelAllScheduled();
    static void CancelAllDelivered();
    static void ClearBadge();
    static int badgeCount();

    /// Scheduled and not yet delivered, by fire time.
    static std::vector<LocalNotification> Scheduled();
    /// Delivered and not cleared.
    static std::vector<LocalNotification> Delivered();

    static void RequestPermission();
    static PermissionStatus Permission();
    /// What the player answers to the request (tests); Granted by default.
    static void SetPermissionAnswer(PermissionStatus answer);
    /// Sets the status outright (tests).
    static void SetPermission(PermissionStatus status);

    /// Forgets everything, the log's file handle included (tests).
    static void Reset();
};

}  // namespace Platform::Notifications
