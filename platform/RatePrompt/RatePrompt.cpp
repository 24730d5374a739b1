/*
 * Keeps all prompt state in one function-local static, created on first use and shared by the
 * static methods, so a shown prompt blocks later ones until Reset.
 */
#include "platform/RatePrompt/RatePrompt.h"

#include "engine/Core/Debug.h"

namespace Platform::RatePrompt {

namespace {
struct State {
    int requests = 0;
    bool shown = false;
    bool cleared = false;
    RateDialog dialog;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void RatePrompt::Configure(const RateDialog& dialog) {
    S().dialog = dialog;
}

const RateDialog& RatePrompt::dialog() {
    return S().dialog;
}

void RatePrompt::ClearDisplayConditions() {
    S().cleared = true;
    Engine::Debug::Log("[RatePrompt] display conditions cleared");
}

bool RatePrompt::RequestReview() {
    // Counted before the shown check: two calls return true, then false, and leave a count of 2.
    ++S().requests;
    if (S().shown) {
        Engine::Debug::Log("[RatePrompt] review requested again; not shown");
        return false;
    }
    S().shown = true;
    Engine::Debug::Log("[RatePrompt] review prompt shown: \"" + S().dialog.title + "\"");
    return true;
}

int RatePrompt::requestCount() {
    return S().requests;
}
bool RatePrompt::conditionsCleared() {
    return S().cleared;
}
void RatePrompt::Reset() {
    // Also drops the configured dialog, back to its default texts.
    S() = State();
}

}  // namespace Platform::RatePrompt
