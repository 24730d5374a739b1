#pragma once
// What the interface manager asks of its three window templates. The screens issue draws the real
// windows; the templates registered by UIWindowTemplates are plain versions of the same three,
// drawn with the engine UI, so the flow works (and shows) until then.

#include <functional>
#include <string>

#include "engine/Core/Routine.h"
#include "engine/Core/Templates.h"
#include "engine/Math/Vector3.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers::UI {

/// The loading window: a bar and the label "{0}%".
class IProgressBarWindow {
public:
    virtual ~IProgressBarWindow() = default;
    /// 0 to 1 (clamped): the bar's width is the full width times it.
    virtual void SetPercentage(float percentage) = 0;
};

/// A message with an OK button; the window removes itself when closed.
class IConfirmationWindow {
public:
    virtual ~IConfirmationWindow() = default;
    virtual void Setup(const std::string& message, std::function<void()> onClosed) = 0;
};

/// Currency icons flying to a counter; the canvas removes itself when they have arrived.
class IGetCurrencySequence {
public:
    virtual ~IGetCurrencySequence() = default;
    virtual Engine::Routine DoGetCurrencySequenceRoutine(Engine::Template currencyIconTemplate,
                                                         Engine::BigInteger currencyAmount,
                                                         Engine::Vector3 worldMoveToPosition,
                                                         bool doShineEffect) = 0;
};

}  // namespace Game::Managers::UI
