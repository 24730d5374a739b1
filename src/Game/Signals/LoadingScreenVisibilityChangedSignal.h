#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The loading screen appeared (true) or disappeared; sent only on an actual change.
class LoadingScreenVisibilityChangedSignal : public Halvorn::SignalHub::ASignal<bool> {};

}  // namespace Game::Signals
