#pragma once

#include "Game/Signals/CollectCoinsPressType.h"
#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The flight's coins were collected, Single with the button, Double after the doubling video.
class CollectCoinsPressedSignal : public Halvorn::SignalHub::ASignal<CollectCoinsPressType> {};

}  // namespace Game::Signals
