#pragma once
// MyCustomDebugger: the game's page in the SDK debug menu (developer runs). "Cheat Panel" moves the
// level index to the last level (not saved), opens the debug menu of the level scene and closes
// the SDK menu; "Player segmentation" asks for the player-segments readout.

#include <string>

#include "platform/PublisherSdk/DebugPages.h"

namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::qmr {

class MyCustomDebugger {
public:
    /// The save service, read at each press (the page outlives no container: null is fine).
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    std::string GetTitle() const { return "Wendrift options"; }
    int GetOrderIndex() const { return 0; }
    /// The page: its title as label, then the two buttons. pages is the SDK menu it closes.
    Platform::PublisherSdk::DebugPage SetupScreen(const Platform::PublisherSdk::DebugPages& pages);

    void OnPressedCheatPanel(const Platform::PublisherSdk::DebugPages& pages);
    void OnPressedPlayerSegmentation(const Platform::PublisherSdk::DebugPages& pages);

    /// Adds the page to the SDK's debug menu; the page reaches the save service through the
    /// container of the moment.
    static void Register(Platform::PublisherSdk::DebugPages& pages);
};

}  // namespace Game::qmr
