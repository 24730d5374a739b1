#pragma once
// OpenBehaviour: the tap-to-break animation of a bought piggy bank. Each tap shows the next
// state image (whole to broken); the last tap breaks it and runs the callback.

#include <functional>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class CanvasGroup;
class Graphic;
class Text;
}  // namespace Engine::UI

namespace Corvane::PiggyBank {

class OpenBehaviour : public Game::Core::GameBehaviour {
public:
    Engine::Ref<Engine::UI::CanvasGroup> canvas;
    Engine::Ref<Engine::UI::Text> amount;
    std::vector<Engine::Ref<Engine::UI::Graphic>> piggyStates;
    int clicksAmount = 6;
    Engine::Ref<Engine::UI::Graphic> tap1;
    Engine::Ref<Engine::UI::Graphic> tap2;
    Engine::Ref<Engine::UI::Graphic> hand;
    int counter = 0;

    /// The state image shown after counter taps of clicksAmount among count images.
    static int StateIndex(int counter, int clicksAmount, int count);

    void Reset();
    void StartAnimation(std::function<void()> callback, int amountValue);
    void AddClick();
    bool IsBroken() const { return counter >= clicksAmount; }

private:
    void UpdateStates();
    std::function<void()> _callback;
};

}  // namespace Corvane::PiggyBank
