/*
 * Forwards clicks of its button to the static onPressed event; binding is tried on enable and
 * again in Start, with _bound keeping the second try from subscribing twice.
 */
#include "Game/UI/Hangar/HangarReplayLevelButton.h"

#include "engine/UI/Button.h"

namespace Game::UI::Hangar {

void HangarReplayLevelButton::OnEnable() {
    GameBehaviour::OnEnable();
    Bind();
}

void HangarReplayLevelButton::Start() {
    Bind();
}

void HangarReplayLevelButton::Bind() {
    if (_bound) return;
    if (Engine::UI::Button* b = button.get()) {
        _click = b->onClick.Subscribe([] { onPressed.Invoke(); });
        _bound = true;
    }
}

void HangarReplayLevelButton::OnDisable() {
    _click = {};
    _bound = false;
    GameBehaviour::OnDisable();
}

}  // namespace Game::UI::Hangar
