#pragma once
// One local notification of the notifications configuration: whether it is scheduled and how long
// after the app is left.

#include <cstdint>

namespace Game::Features::Notifications::Config {

struct NotificationConfig {
    bool Enabled = false;
    int32_t DelayToFireAfterAppQuitInMinutes = 0;

    static void Fields(auto& self, auto& v) {
        v("Enabled", self.Enabled);
        v("DelayToFireAfterAppQuitInMinutes", self.DelayToFireAfterAppQuitInMinutes);
    }
};

}  // namespace Game::Features::Notifications::Config
