/*
 * Plans local notifications and checks what is scheduled when the player leaves and cancelled on
 * return. The remote record gives each id a delay, and the manager turns the delays into times
 * that keep a minimum gap and avoid the night. Leaving and returning arrive as the pause signal,
 * so a manager must be initialized and alive before the signal is dispatched. Whether anything is
 * scheduled depends on the permission kept in the save game.
 */
#include "../Support/FakeRemoteConfigs.h"
#include "Game/Features/Notifications/Config/NotificationsConfig.h"
#include "Game/Features/Notifications/DefaultNotificationsService.h"
#include "Game/Features/Notifications/NotificationConditions.h"
#include "Game/Features/Notifications/NotificationsManager.h"
#include "Game/Features/Notifications/NotificationsTimeHelper.h"
#include "Game/Signals/ApplicationPauseChangedSignal.h"
#include "LiveOpsFixture.h"

using namespace LiveOpsTest;
using namespace Game::Features::Notifications;
using Platform::Notifications::LocalNotifications;
using Platform::Notifications::PermissionStatus;

namespace {

std::shared_ptr<NotificationData> Standard(int id) {
    auto data = std::make_shared<StandardNotification>();
    data->id = id;
    return data;
}

class NotificationsTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        auto& config = *remote.notifications;
        config.Enabled = true;
        config.minGapBetweenNotificationsInMinutes = 120;
        // The delays are in minutes. Ids 1 and 2 share one delay so that they collide and the gap
        // has to part them; 1440 is a full day.
        config.Notifications.Set(1, {true, 60});
        config.Notifications.Set(2, {true, 60});
        config.Notifications.Set(3, {true, 1440});
    }
    // The list is out of time order and contains id 7, which has no entry in the remote record.
    // Neither may show in the schedule: times are expected in ascending order, with none for id 7.
    std::unique_ptr<NotificationsManager> MakeManager() {
        NotificationsData data;
        data.notifications = {Standard(3), Standard(1), Standard(2), Standard(7)};
        auto manager = std::make_unique<NotificationsManager>(
            &remote, &Save(), data, std::make_unique<DefaultNotificationsService>());
        manager->Initialize();
        return manager;
    }
    // Leaves out id 999, which the tests use for a notification that belongs to another feature.
    std::vector<Engine::DateTime> FireTimes() {
        std::vector<Engine::DateTime> times;
        for (const auto& n : LocalNotifications::Scheduled())
            if (n.id != 999) times.push_back(n.fireTime);
        return times;
    }
    // Managers are given its address, so it is a member of the fixture and outlives those a test
    // creates.
    FakeRemoteConfigs remote;
};

}  // namespace

TEST_F(NotificationsTest, SpacedByTheGapAndKeptOutOfTheNight) {
    auto records = NotificationsManager::PlanNotifications(
        *remote.notifications, {Standard(1), Standard(2), Standard(3)}, Local(2027, 3, 1, 10));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].TimeToFire, Local(2027, 3, 1, 11));
    // Id 2 also asks for 11:00, but the gap of 120 minutes after id 1 moves it to 13:00.
    EXPECT_EQ(records[1].TimeToFire, Local(2027, 3, 1, 13));
    EXPECT_EQ(records[2].TimeToFire, Local(2027, 3, 2, 10));
    // Late evening moves to 08:00 the next day, the small hours to 08:00 the same day, and 21:59
    // is still early enough to stay.
    EXPECT_EQ(NotificationsTimeHelper::ValidateAndAdjustTime(Local(2027, 3, 1, 22, 30), std::nullopt, 0),
              Local(2027, 3, 2, 8));
    EXPECT_EQ(NotificationsTimeHelper::ValidateAndAdjustTime(Local(2027, 3, 1, 3), std::nullopt, 0),
              Local(2027, 3, 1, 8));
    EXPECT_EQ(NotificationsTimeHelper::ValidateAndAdjustTime(Local(2027, 3, 1, 21, 59), std::nullopt, 0),
              Local(2027, 3, 1, 21, 59));
}

// 0.45 is 90 percent of the best 0.5 and passes the 0.8 bar, while 0.2 is 40 percent and does not.
// Equalling the best is not "near" it, and zero does not count. In the last case 0.25 is close to
// 0.28, but these values lie below the 0.3 minimum.
TEST_F(NotificationsTest, NearBestNeedsAClosePreviousFlightThatDidNotBeatIt) {
    EXPECT_TRUE(NotificationConditions::IsNearBest(0.45f, 0.5f, 0.3f, 0.8f));
    EXPECT_FALSE(NotificationConditions::IsNearBest(0.5f, 0.5f, 0.3f, 0.8f));
    EXPECT_FALSE(NotificationConditions::IsNearBest(0.2f, 0.5f, 0.3f, 0.8f));
    EXPECT_FALSE(NotificationConditions::IsNearBest(0.0f, 0.5f, 0.3f, 0.8f));
    EXPECT_FALSE(NotificationConditions::IsNearBest(0.25f, 0.28f, 0.3f, 0.8f));
}

TEST_F(NotificationsTest, LeavingSchedulesOnlyWhenGrantedAndComingBackCancelsOnlyOurOwn) {
    auto manager = MakeManager();
    LocalNotifications::Schedule({999, "Tickets full", "", Local(2027, 3, 5, 12)});  // the ticket counter's
    auto& pause = Halvorn::SignalHub::SignalHub::Get<Game::Signals::ApplicationPauseChangedSignal>();
    pause.Dispatch(true);
    EXPECT_TRUE(FireTimes().empty());  // never asked

    LocalNotifications::SetPermissionAnswer(PermissionStatus::Denied);
    manager->RequestPermission();
    // The answer to the request is delivered through the frame loop, so the save is checked after
    // two frames.
    Tick(2);
    EXPECT_TRUE(Save().IsNotificationPermissionAsked());
    EXPECT_FALSE(Save().IsNotificationPermissionGranted());
    pause.Dispatch(true);
    EXPECT_TRUE(FireTimes().empty());  // denied: nothing

    // Granted in the save while the platform's answer is still a refusal: scheduling goes by the
    // save's flag.
    Save().SetIsNotificationPermissionGranted(true);
    Engine::Clock::SetLocal(Local(2027, 3, 1, 21, 30));
    pause.Dispatch(true);
    // Id 1 falls at 22:30 and moves to 08:00, id 2 follows two hours later at 10:00, and id 3
    // keeps 21:30 the next day because that is before the night.
    EXPECT_EQ(FireTimes(), (std::vector<Engine::DateTime>{Local(2027, 3, 2, 8), Local(2027, 3, 2, 10),
                                                          Local(2027, 3, 2, 21, 30)}));
    pause.Dispatch(false);
    EXPECT_TRUE(FireTimes().empty());
    // A blanket cancel would also remove the ticket notice, so returning must cancel by id.
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].id, 999);
}
