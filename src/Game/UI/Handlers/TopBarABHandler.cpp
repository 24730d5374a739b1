/*
 * Switches the objects of six top bar layouts on and off, once at Start or whenever Apply is
 * called with another index.
 */
#include "Game/UI/Handlers/TopBarABHandler.h"

#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/Debug.h"

namespace Game::UI::Handlers {

void TopBarABHandler::Start() {
    Apply(Core::Config::ABConfigsHandler::mainMenuTopBarConfig.indexPanel);
}

void TopBarABHandler::Apply(int indexPanel) {
    if (indexPanel == 0) return;
    if (indexPanel < 0 || indexPanel > 5) {
        Engine::Debug::LogWarning("[TopBarABHandler] indexPanel " + std::to_string(indexPanel) +
                                  " is outside 0..5; the default top bar is kept");
        return;
    }
    // Hidden first, so an object that the default shares with the chosen layout can be shown again
    // below.
    for (const auto& ref : layouts[0])
        if (Engine::GameObject* go = ref.get()) go->SetActive(false);
    for (int v = 1; v <= 5; ++v)
        for (const auto& ref : layouts[static_cast<size_t>(v)])
            if (Engine::GameObject* go = ref.get()) go->SetActive(v == indexPanel);
}

void TopBarABHandler::OnCloned(const Engine::CloneMap& map) {
    // Points the copy's references at its own objects instead of the source's.
    for (Layout& layout : layouts)
        for (auto& ref : layout) map.Remap(ref);
}

}  // namespace Game::UI::Handlers
