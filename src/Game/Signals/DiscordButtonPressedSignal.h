#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The community-server button was pressed.
class DiscordButtonPressedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
