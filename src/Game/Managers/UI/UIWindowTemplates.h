#pragma once
// Plain versions of the three windows of the interface manager, drawn with the engine UI on
// canvases of their own, and the templates that build them:
//   "UI/ConfirmationWindowCanvas"  a dimmed screen, the message and an OK button
//   "UI/ProgressBarWindowCanvas"   a full-screen loading cover with a bar and "{0}%"
//   "UI/GetCurrencySequenceCanvas" up to ten icons that fly to the counter's screen point
// The screens issue replaces them with the designed windows under the same template names.

#include <functional>
#include <string>

#include "Game/Managers/UI/IWindowViews.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Game::Managers::UI {

class DefaultProgressBarWindow : public Engine::Behaviour, public IProgressBarWindow {
public:
    Engine::Ref<Engine::UI::RectTransform> fill;
    Engine::Ref<Engine::UI::Text> label;
    /// Width of the full bar, canvas units.
    float fullWidth = 720.0f;

    void SetPercentage(float percentage) override;
    float percentage() const { return _percentage; }

private:
    float _percentage = 0.0f;
};

class DefaultConfirmationWindow : public Engine::Behaviour, public IConfirmationWindow {
public:
    Engine::Ref<Engine::UI::Text> messageText;

    void Setup(const std::string& message, std::function<void()> onClosed) override;
    /// The OK button: closes the window once.
    void Close();

private:
    std::function<void()> _onClosed;
    bool _closed = false;
};

class DefaultGetCurrencySequence : public Engine::Behaviour, public IGetCurrencySequence {
public:
    /// Icons that fly, at most.
    int maxIcons = 10;
    float flySeconds = 0.8f;

    Engine::Routine DoGetCurrencySequenceRoutine(Engine::Template currencyIconTemplate,
                                                 Engine::BigInteger currencyAmount,
                                                 Engine::Vector3 worldMoveToPosition,
                                                 bool doShineEffect) override;
};

class UIWindowTemplates {
public:
    static constexpr const char* ConfirmationWindow = "UI/ConfirmationWindowCanvas";
    static constexpr const char* ProgressBarWindow = "UI/ProgressBarWindowCanvas";
    static constexpr const char* GetCurrencySequence = "UI/GetCurrencySequenceCanvas";
    /// Sorting orders: above the screens and the transition overlay.
    static constexpr int ProgressBarSortingOrder = 900;
    static constexpr int ConfirmationSortingOrder = 950;

    /// Registers the three templates (a name already registered is left as it is).
    static void Register();
};

}  // namespace Game::Managers::UI
