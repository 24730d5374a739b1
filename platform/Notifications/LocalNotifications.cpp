/*
 * Simulates notifications with lists in memory and writes the calls that change them to a log. No
 * timer runs: Deliver moves due entries only when a query or a cancel-all call asks, comparing
 * fire times with the current clock. The permission answer is lazy too and arrives when Permission
 * is polled on a later frame. All methods share one State, which Reset puts back to its defaults.
 */
#include "platform/Notifications/LocalNotifications.h"

#include <algorithm>

#include "engine/Core/Clock.h"
#include "engine/Core/DateTimeText.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "platform/Records/JsonLinesLog.h"

namespace Platform::Notifications {

namespace {

struct State {
    bool initialized = false;
    NotificationChannel channel;
    uint32_t options = 0;
    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> delivered;
    int badge = 0;
    PermissionStatus status = PermissionStatus::NotDetermined;
    PermissionStatus answer = PermissionStatus::Granted;
    int requestFrame = -1;
};

State& S() {
    static State state;
    return state;
}

Records::JsonLinesLog& Log() {
    static Records::JsonLinesLog log(LocalNotifications::FileName);
    return log;
}

std::string FireText(Engine::DateTime local) {
    // The offset is looked up for the moment of firing, not for now, so the text stays right when
    // daylight saving changes in between.
    Engine::DateTime utc = Engine::Clock::ToUtc(local);
    return Engine::DateTimeText::ToOffsetText(local, Engine::Clock::LocalOffsetSecondsAt(utc));
}

const char* StatusName(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::Pending:
            return "pending";
        case PermissionStatus::Granted:
            return "granted";
        case PermissionStatus::Denied:
            return "denied";
        case PermissionStatus::NotDetermined:
            break;
    }
    // NotDetermined ends up here, as would a value outside the enum.
    return "not determined";
}

// What has fired by now moves to the delivered list and the badge.
void Deliver() {
    State& s = S();
    Engine::DateTime now = Engine::Clock::Now();
    // Entries still in the future stay in front and the due ones go to the back, both in their old
    // order. With fire times 9, 10 and 11 and the clock at 10, the entries for 9 and 10 are
    // delivered, the badge grows by 2 and 11 stays.
    auto fired = std::stable_partition(s.scheduled.begin(), s.scheduled.end(),
                                       [&](const LocalNotification& n) { return n.fireTime > now; });
    for (auto it = fired; it != s.scheduled.end(); ++it) {
        s.delivered.push_back(*it);
        ++s.badge;
    }
    s.scheduled.erase(fired, s.scheduled.end());
}

}  // namespace

void LocalNotifications::Initialize(const NotificationChannel& channel, uint32_t presentationOptions) {
    State& s = S();
    s.initialized = true;
    s.channel = channel;
    s.options = presentationOptions;
    // The options are bit flags: a value of 5 (1 + 4) logs alert and sound as true and badge as
    // false.
    Log().Write(
        {{"call", "initialize"},
         {"channel", {{"id", channel.id}, {"name", channel.name}, {"description", channel.description}}},
         {"alert", (presentationOptions & Alert) != 0},
         {"badge", (presentationOptions & Badge) != 0},
         {"sound", (presentationOptions & Sound) != 0}});
}

bool LocalNotifications::IsInitialized() {
    return S().initialized;
}

const NotificationChannel& LocalNotifications::channel() {
    return S().channel;
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
    State& s = S();
    // Ids stay unique among the scheduled entries because the old one is removed before the new
    // one is added.
    std::erase_if(s.scheduled, [&](const LocalNotification& n) { return n.id == notification.id; });
    LocalNotification local = notification;
    // Keeps the same ticks and only marks them as local, so the clock reading the caller gave is
    // not shifted, whatever kind it carried.
    local.fireTime = Engine::DateTime(notification.fireTime.Ticks(), Engine::DateTimeKind::Local);
    s.scheduled.push_back(local);
    // Entries with equal fire times keep the order in which they were scheduled.
    std::stable_sort(
        s.scheduled.begin(), s.scheduled.end(),
        [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
    Log().Write({{"call", "schedule"},
                 {"id", notification.id},
                 {"title", notification.title},
                 {"text", notification.text},
                 {"fireTime", FireText(local.fireTime)},
                 {"channel", s.channel.id}});
}

void LocalNotifications::Cancel(int id) {
    std::erase_if(S().scheduled, [&](const LocalNotification& n) { return n.id == id; });
    Log().Write({{"call", "cancel"}, {"id", id}});
}

void LocalNotifications::CancelAllScheduled() {
    // What is already due counts as delivered and must reach that list and the badge before the
    // rest is dropped.
    Deliver();
    S().scheduled.clear();
    Log().Write({{"call", "cancelAllScheduled"}});
}

void LocalNotifications::CancelAllDelivered() {
    // Moves due entries over first, so they are cleared now instead of turning up at the next
    // query. The badge keeps its count.
    Deliver();
    S().delivered.clear();
    Log().Write({{"call", "cancelAllDelivered"}});
}

void LocalNotifications::ClearBadge() {
    S().badge = 0;
    Log().Write({{"call", "clearBadge"}});
}

int LocalNotifications::badgeCount() {
    Deliver();
    return S().badge;
}

std::vector<LocalNotification> LocalNotifications::Scheduled() {
    Deliver();
    return S().scheduled;
}

std::vector<LocalNotification> LocalNotifications::Delivered() {
    Deliver();
    return S().delivered;
}

void LocalNotifications::RequestPermission() {
    State& s = S();
    // An answer is final: once granted or denied, further requests neither change the status nor
    // write to the log.
    if (s.status == PermissionStatus::Granted || s.status == PermissionStatus::Denied) return;
    s.status = PermissionStatus::Pending;
    s.requestFrame = Engine::Time::frameCount();
    Log().Write({{"call", "requestPermission"}});
}

PermissionStatus LocalNotifications::Permission() {
    State& s = S();
    // A request made on frame 10 still reads as pending on frame 10 and takes the answer at the
    // first poll from frame 11 on. The status then leaves Pending, so the answer is logged once.
    if (s.status == PermissionStatus::Pending && s.answer != PermissionStatus::Pending &&
        Engine::Time::frameCount() > s.requestFrame) {
        s.status = s.answer;
        Log().Write({{"call", "permissionAnswered"}, {"status", StatusName(s.status)}});
    }
    return s.status;
}

void LocalNotifications::SetPermissionAnswer(PermissionStatus answer) {
    S().answer = answer;
}

void LocalNotifications::SetPermission(PermissionStatus status) {
    S().status = status;
}

void LocalNotifications::Reset() {
    S() = State{};
    Log().Reset();
}

}  // namespace Platform::Notifications
