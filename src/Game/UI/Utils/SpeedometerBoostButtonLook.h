#pragma once
// SpeedometerBoostButtonLook: what the boost buttons sitting on the speedometer share. Pressed, the
// button shows its pressed face, takes no more presses and dims to half; when its boost starts
// the ring drains from 0.78 to empty over the boost, and then the ring and the button are gone
// for the rest of the flight (one use per flight).

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class CanvasGroup;
}

namespace Game::UI::Utils {

class FillImageTimeFiller;

class SpeedometerBoostButtonLook : public Core::GameBehaviour {
public:
    /// Where the ring starts draining from.
    static constexpr float RingStart = 0.78f;

    Engine::Ref<Engine::GameObject> unpressedObject;
    Engine::Ref<Engine::GameObject> pressedObject;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<FillImageTimeFiller> fillImageTimeFiller;

    /// Pressed: pressed face, no input, half faded; not pressed: the reverse, faded in.
    void TogglePressed(bool pressed);
    /// The ring drains over seconds; then the ring's object and this one are destroyed.
    void DrainAndRemove(float seconds);

    void OnCloned(const Engine::CloneMap& map) override;
};

}  // namespace Game::UI::Utils
