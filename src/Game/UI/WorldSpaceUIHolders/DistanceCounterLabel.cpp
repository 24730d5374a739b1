/*
 * Moves its object after a target and writes the distance into a separate text, which is shown or
 * hidden on its own.
 */
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Text.h"

namespace Game::UI::WorldSpaceUIHolders {

void DistanceCounterLabel::Show() {
    _shown = true;
    if (Engine::UI::Text* t = text.get()) t->gameObject()->SetActive(true);
}

void DistanceCounterLabel::Hide() {
    // Only the text's object is switched off; this one goes on following its target.
    _shown = false;
    if (Engine::UI::Text* t = text.get()) t->gameObject()->SetActive(false);
}

void DistanceCounterLabel::SetDistance(int metres) {
    // The label is set every frame; only a change of whole metres rebuilds the text.
    if (metres == _lastMetres) return;
    // The stored value starts at -1, so a first distance of 0 is still drawn.
    _lastMetres = metres;
    SetText(std::to_string(metres) + " m");
}

void DistanceCounterLabel::SetText(const std::string& value) {
    if (Engine::UI::Text* t = text.get()) t->SetText(value);
}

// Runs after the frame's Update calls, so it reads where they left the target.
void DistanceCounterLabel::LateUpdate() {
    if (!followEnabled) return;
    if (Engine::Transform* target = followTarget.get()) transform()->SetPosition(target->position() + offset);
}

}  // namespace Game::UI::WorldSpaceUIHolders
