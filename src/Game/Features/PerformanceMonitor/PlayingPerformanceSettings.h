#pragma once
// Settings the performance monitor would apply for one rating while in flight; applying them
// changes nothing yet.

namespace Game::Features::PerformanceMonitor {

struct PlayingPerformanceSettings {
    float FixedDeltaTime = 0.0f;

    void Apply() const {}

    static void Fields(auto& self, auto& v) { v("FixedDeltaTime", self.FixedDeltaTime); }
};

}  // namespace Game::Features::PerformanceMonitor
