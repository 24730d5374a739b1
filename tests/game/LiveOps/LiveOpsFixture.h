#pragma once
// Shared fixture of the live-operations tests: a clean engine, preferences in memory, default A/B
// records, and the clock at a fixed local date in a zone one hour ahead of UTC.

#include <gtest/gtest.h>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameBehaviour.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "platform/Browser/UrlOpener.h"
#include "platform/Notifications/LocalNotifications.h"

namespace LiveOpsTest {

inline Engine::DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return Engine::DateTime::FromCalendar(y, mo, d, h, mi, s, Engine::DateTimeKind::Local);
}
inline Engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return Engine::DateTime::FromCalendar(y, mo, d, h, mi, s, Engine::DateTimeKind::Utc);
}

class LiveOpsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        Engine::Clock::SetLocalOffset(3600);
        Engine::Clock::SetLocal(Local(2027, 3, 1, 10));
    }
    void TearDown() override { Clean(); }
    static void Tick(int n = 1, double dt = 0.02) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(dt);
    }

private:
    static void Clean() {
        Engine::FrameLoop::Reset();
        Engine::PlayerPrefs::Reset();
        Game::Core::Config::ABConfigsHandler::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Platform::Notifications::LocalNotifications::Reset();
        Platform::Browser::UrlOpener::Reset();
        Engine::Debug::SetConsoleEnabled(false);
    }
};

}  // namespace LiveOpsTest
