/*
 * Reapplies the platform flags at start and on each later update, switching the object to match.
 */
#include "Game/Utils/Others/PlatformToggle.h"

namespace Game::Utils::Others {

void PlatformToggle::Start() {
    currentPlatform = GetPlatform();
    OnSelectionChanged();
}

void PlatformToggle::Update() {
    currentPlatform = GetPlatform();
    OnSelectionChanged();
}

void PlatformToggle::OnSelectionChanged() {
    if (isIos) {
        // iOS wins when both flags are set, and the Android flag stays cleared.
        isAndroid = false;
        if (currentPlatform == "IOS") {
            gameObject()->SetActive(true);
            return;
        }
    }
    gameObject()->SetActive(isAndroid && currentPlatform == "Android");
}

}  // namespace Game::Utils::Others
