#pragma once

#include <cstdint>

namespace Game::Signals {

/// How the flight's coins were collected.
enum class CollectCoinsPressType : int32_t { Single = 0, Double = 1 };

}  // namespace Game::Signals
