/*
 * Builds a two-button page for the SDK debug menu and ties its buttons to the game. Register makes
 * the page object, lets SetupScreen fill in the buttons, then wraps each action so that a press
 * first refreshes the save service and then runs the handler. Both handlers end by closing the
 * menu they were given.
 */
#include "Game/qmr/MyCustomDebugger.h"

#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Buttons/Others/DebugMenuButtons.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"

#include <memory>

namespace Game::qmr {

using Platform::PublisherSdk::DebugButton;
using Platform::PublisherSdk::DebugPage;
using Platform::PublisherSdk::DebugPages;

DebugPage MyCustomDebugger::SetupScreen(const DebugPages& pages) {
    DebugPage page;
    page.title = GetTitle();
    // The buttons keep this pointer, so the menu passed in must outlive them.
    const DebugPages* menu = &pages;
    page.buttons.push_back(DebugButton{"Cheat Panel", [this, menu] { OnPressedCheatPanel(*menu); }});
    page.buttons.push_back(
        DebugButton{"Player segmentation", [this, menu] { OnPressedPlayerSegmentation(*menu); }});
    return page;
}

void MyCustomDebugger::OnPressedCheatPanel(const DebugPages& pages) {
    // Without a save service the level step is skipped, but the event is still raised and the menu
    // still closes.
    if (persistentDataManager != nullptr) persistentDataManager->UnlockAllLevels();
    UI::Buttons::Others::SecretLevelSelectButton::onPressedRequiredTimes.Invoke();
    pages.CloseMenu();
}

void MyCustomDebugger::OnPressedPlayerSegmentation(const DebugPages& pages) {
    Engine::Debug::LogWarning("[MyCustomDebugger] the player-segments readout is not in the game yet");
    pages.CloseMenu();
}

void MyCustomDebugger::Register(DebugPages& pages) {
    // The page object lives as long as its buttons; the save service is looked up at each press.
    auto debugger = std::make_shared<MyCustomDebugger>();
    DebugPage page = debugger->SetupScreen(pages);
    // The inner actions capture a bare this; the shared pointer copied into each wrapper keeps it
    // valid after Register returns.
    for (DebugButton& button : page.buttons)
        button.onPressed = [debugger, action = std::move(button.onPressed)] {
            Engine::Resolver* container = Core::DI::DiResolver::container;
            debugger->persistentDataManager =
                container != nullptr ? container->Resolve<Managers::PersistentDataManager>() : nullptr;
            if (action) action();
        };
    pages.AddPage(std::move(page));
}

}  // namespace Game::qmr
