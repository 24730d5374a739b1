/*
 * Switches two layouts by the configured screenUI each time the component is enabled; a value
 * other than 0 or 1 hides both.
 */
#include "Game/UI/Handlers/UniversesABHandler.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/GameObject.h"

namespace Game::UI::Handlers {

void UniversesABHandler::OnEnable() {
    const int screen = Core::Config::ABConfigsHandler::universesUI.screenUI;
    if (auto* first = layout0.get()) first->SetActive(screen == 0);
    if (auto* second = layout1.get()) second->SetActive(screen == 1);
}

}  // namespace Game::UI::Handlers
