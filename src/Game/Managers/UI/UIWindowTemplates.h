#pragma once
// The templates of the interface manager's three windows, each on a canvas of its own, drawn
// from the authored layout:
//   "UI/ConfirmationWindowCanvas"  ConfirmationWindowCanvas: a dimmed screen, the message, OK
//   "UI/ProgressBarWindowCanvas"   ProgressBarWindowCanvas: a loading cover, a bar and "{0}%"
//   "UI/GetCurrencySequenceCanvas" GetCurrencySequenceCanvas: icons flying to a counter
// and the flying icons the sequence is given: "UI/GemIcon", "UI/SkipitIcon", "UI/PlaneTicketIcon".

namespace Game::Managers::UI {

class UIWindowTemplates {
public:
    static constexpr const char* ConfirmationWindow = "UI/ConfirmationWindowCanvas";
    static constexpr const char* ProgressBarWindow = "UI/ProgressBarWindowCanvas";
    static constexpr const char* GetCurrencySequence = "UI/GetCurrencySequenceCanvas";
    static constexpr const char* GemIcon = "UI/GemIcon";
    static constexpr const char* SkipitIcon = "UI/SkipitIcon";
    static constexpr const char* PlaneTicketIcon = "UI/PlaneTicketIcon";
    /// Sorting orders: above the screens and the transition overlay.
    static constexpr int ProgressBarSortingOrder = 900;
    static constexpr int ConfirmationSortingOrder = 950;

    /// Registers the templates (a name already registered is left as it is).
    static void Register();
};

}  // namespace Game::Managers::UI
