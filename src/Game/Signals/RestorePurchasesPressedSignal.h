#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The player asked to restore purchases.
class RestorePurchasesPressedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
