/*
 * Activates the hint and starts a coroutine that waits visibleSeconds, then clears the showing
 * flag and deactivates the object.
 */
#include "Game/UI/Panels/FlyText/FlyTextPanel.h"

#include "engine/Core/GameObject.h"

namespace Game::UI::Panels::FlyText {

void FlyTextPanel::Show() {
    gameObject()->SetActive(true);
    _showing = true;
    StartCoroutine(ShowRoutine());
}

Engine::Routine FlyTextPanel::ShowRoutine() {
    co_await Engine::WaitForSeconds{visibleSeconds};
    _showing = false;
    gameObject()->SetActive(false);
}

}  // namespace Game::UI::Panels::FlyText
