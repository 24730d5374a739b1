#pragma once
// The rate-the-app prompt. On the desktop there is no store review screen: requests are logged
// and counted. The display conditions (launch counts, days since install) are the prompt's own;
// the game only clears them at start-up and asks for the prompt.

#include <string>

namespace Platform::RatePrompt {

/// What the store dialog says; its conditions here ask for nothing but a connection.
struct RateDialog {
    std::string title;
    std::string message;
    std::string rateButton = "Rate";
    std::string postponeButton = "Later";
    bool requireInternetConnection = true;
};

class RatePrompt {
public:
    /// The texts and buttons of the next prompt.
    static void Configure(const RateDialog& dialog);
    static const RateDialog& dialog();
    /// Forgets the prompt's display conditions, so they count again from now.
    static void ClearDisplayConditions();
    /// Asks for the prompt; false when it was already shown in this run (a store allows one).
    static bool RequestReview();
    static int requestCount();
    static bool conditionsCleared();
    static void Reset();
};

}  // namespace Platform::RatePrompt
