/*
 * Holds the settings of one tutorial and lists them by key for a visitor, with defaults that leave
 * it off.
 */
#pragma once
// The drag-to-launch tutorial's part of the tutorials configuration.

namespace Game::UI::Tutorials::Config {

struct LaunchTutorialConfig {
    bool Enabled = false;
    bool ShowDragTutorialAfterFirstLaunch = false;
    // In seconds; a first level attempt uses a fixed delay instead.
    float DelayToShowDragTutorialAfterFirstLaunch = 0.0f;

    static void Fields(auto& self, auto& v) {
        v("Enabled", self.Enabled);
        v("ShowDragTutorialAfterFirstLaunch", self.ShowDragTutorialAfterFirstLaunch);
        v("DelayToShowDragTutorialAfterFirstLaunch", self.DelayToShowDragTutorialAfterFirstLaunch);
    }
};

}  // namespace Game::UI::Tutorials::Config
