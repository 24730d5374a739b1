#pragma once
// AfterCrashPanel: the panel after a crash: the flight's distance, a new-record line, the coins
// the flight pays and the collect button. The gameplay handler shows it when the payout is spread
// and hides it when a choice was made; the collect button's press goes to the handler.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Numerics/BigInteger.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Others {

class AfterCrashPanel : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> distanceText;
    Engine::Ref<Engine::UI::Text> coinsText;
    Engine::Ref<Engine::UI::Text> newRecordText;
    Engine::Ref<Engine::UI::Button> collectButton;

    /// Shows the panel for a flight of distance metres paying coins; gateMultiplicator is the sum
    /// of the money gates passed (shown when not 0).
    void Show(const Engine::BigInteger& coins, int distance, bool newRecord, float gateMultiplicator);
    void Hide();
    bool isShown() const { return _shown; }
    /// The panel's buttons take presses.
    void ToggleInteractable(bool on);

private:
    bool _shown = false;
};

}  // namespace Game::UI::Others
