#pragma once
// The small enumerations of Utils, apart so Extensions can use them without the whole of Utils.

#include <cstdint>

namespace Game::Utils::Others::Utils {

enum class Sign : int32_t { Positive = 0, Negative = 1 };
enum class Dimension : int32_t { X = 0, Y = 1, Z = 2 };

}  // namespace Game::Utils::Others::Utils
