#pragma once
// The few windows that live outside the screen framework, each on a canvas of its own: the
// confirmation window, the loading window with its progress bar, and the sequence in which
// currency icons fly to a counter.

#include <functional>
#include <string>

#include "engine/Core/Templates.h"
#include "engine/Math/Vector3.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers::UI {

class IUIManager {
public:
    virtual ~IUIManager() = default;

    /// A new confirmation window; each call makes another. onClosed (may be empty) runs once when
    /// the player closes it.
    virtual void ShowConfirmationWindow(const std::string& message, std::function<void()> onClosed = {}) = 0;
    /// A new currency sequence: icons of currencyIconTemplate fly to worldMoveToPosition.
    virtual void CreateGetCurrencySequenceCanvas(const Engine::Template& currencyIconTemplate,
                                                 const Engine::BigInteger& currencyAmount,
                                                 Engine::Vector3 worldMoveToPosition, bool doShineEffect) = 0;
    /// Shows (one window at most) or removes the loading window.
    virtual void ToggleProgressBarWindow(bool on) = 0;
    /// 0 to 1; ignored while no loading window is shown.
    virtual void TryToSetProgressBarPercentage(float percentage) = 0;
    /// The loading window shows no status text: does nothing.
    virtual void TryToSetProgressBarMessage(const std::string& message) = 0;
};

}  // namespace Game::Managers::UI
