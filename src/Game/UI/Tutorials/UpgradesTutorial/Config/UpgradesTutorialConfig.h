#pragma once
// The upgrades tutorial's part of the tutorials configuration: the pointer at an affordable upgrade
// card on the first level.

#include <cstdint>

#include "Game/UI/Tutorials/UpgradesTutorial/Config/TutorialPointerAnimationType.h"

namespace Game::UI::Tutorials::UpgradesTutorial::Config {

struct UpgradesTutorialConfig {
    bool Enabled = false;
    float DelayToShowTutorialInSeconds = 0.0f;
    int32_t UpgradesCountToStopShowing = 0;
    int32_t ReplayTutorialCountPerFlight = 0;
    TutorialPointerAnimationType PointerAnimationType = TutorialPointerAnimationType::Point;

    static void Fields(auto& self, auto& v) {
        v("Enabled", self.Enabled);
        v("DelayToShowTutorialInSeconds", self.DelayToShowTutorialInSeconds);
        v("UpgradesCountToStopShowing", self.UpgradesCountToStopShowing);
        v("ReplayTutorialCountPerFlight", self.ReplayTutorialCountPerFlight);
        v("PointerAnimationType", self.PointerAnimationType);
    }
};

}  // namespace Game::UI::Tutorials::UpgradesTutorial::Config
