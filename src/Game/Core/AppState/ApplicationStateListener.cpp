/*
 * Stores each focus or pause change and then passes it on as a signal once initialised.
 */
#include "Game/Core/AppState/ApplicationStateListener.h"

#include "Game/Signals/ApplicationFocusChangedSignal.h"
#include "Game/Signals/ApplicationPauseChangedSignal.h"
#include "Game/Signals/ApplicationQuitSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"

namespace Game::Core::AppState {

using Halvorn::SignalHub::SignalHub;

// The flag is set before the dispatch, so a listener that asks IsFocused during the signal already
// gets the new value.
void ApplicationStateListener::OnApplicationFocus(bool focused) {
    _isFocused = focused;
    if (_isInitialized) SignalHub::Get<Signals::ApplicationFocusChangedSignal>().Dispatch(focused);
}

void ApplicationStateListener::OnApplicationPause(bool paused) {
    _isPaused = paused;
    if (_isInitialized) SignalHub::Get<Signals::ApplicationPauseChangedSignal>().Dispatch(paused);
}

// No flag records a quit, so one that arrives before Initialize leaves no trace.
void ApplicationStateListener::OnApplicationQuit() {
    if (_isInitialized) SignalHub::Get<Signals::ApplicationQuitSignal>().Dispatch();
}

}  // namespace Game::Core::AppState
