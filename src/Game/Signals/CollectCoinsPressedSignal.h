#pragma once

#include "Halvorn/SignalHub/ASignal.h"
#include "Game/Signals/CollectCoinsPressType.h"

namespace Game::Signals {

/// The flight's coins were collected, Single with the button, Double after the doubling video.
class CollectCoinsPressedSignal : public Halvorn::SignalHub::ASignal<CollectCoinsPressType> {};

}  // namespace Game::Signals
